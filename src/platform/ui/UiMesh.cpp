/*
 * Builds the triangles of one image item. UiMesh::Of picks the shape, has it built upright in the
 * item's rectangle, and turns the finished vertices last, so the builders never deal with the
 * angle. Positions run y up and picture coordinates y down, so each builder flips the vertical
 * when pairing them.
 */
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace tc {

namespace {

std::array<Vector2, 4> Corners(Rect r) {
    return {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x + r.width, r.y + r.height}, Vector2{r.x, r.y + r.height}};
}

// Turns every vertex by the item's angle (degrees, counter-clockwise) about its rectangle's centre.
void Turn(UiMesh& mesh, const UiDrawItem& it) {
    if (it.angle == 0) return;
    for (UiVertex& v : mesh.vertices) v.position = TurnAbout(v.position, it.rect.center(), it.angle);
}

// A Horizontal or Vertical fill: the filled part of the rectangle and of the picture.
void Cut(const UiDrawItem& it, float amount, Rect& rc, Rect& tr) {
    if (it.fillMethod == FillMethod::Horizontal) {
        // Rectangle and picture shrink by the same share, so the picture is cut, not squeezed:
        // 0.25 of a width of 200 from the right keeps 50 pixels, starting 150 in.
        float w = rc.width * amount, tw = tr.width * amount;
        if (it.fillOrigin == 1) {  // from the right
            rc.x += rc.width - w;
            tr.x += tr.width - tw;
        }
        rc.width = w;
        tr.width = tw;
        return;
    }
    float h = rc.height * amount, th = tr.height * amount;
    if (it.fillOrigin == 1)  // from the top
        rc.y += rc.height - h;
    else
        tr.y += tr.height - th;  // picture rows count from the top
    rc.height = h;
    tr.height = th;
}

// Nine quads: corners at the border's drawn size, edges stretched along one axis, the
// middle along both. A border wider than the rectangle shrinks with its opposite side.
UiMesh Sliced(const UiDrawItem& it) {
    const Rect rc = it.rect, tr = it.textureRect;
    // pic places the cuts in the picture, d those on screen. Only d is shrunk, so a squeezed
    // border still shows its whole part of the picture.
    const SpriteBorder pic = it.sprite ? it.sprite->border() : SpriteBorder{};
    SpriteBorder d = it.border;
    auto fit = [](float& a, float& b, float room) {
        // Sides 30 and 10 in a room of 20 give k 0.5, so 15 and 5, which just meet. Testing a + b
        // > 0 avoids dividing by zero when room is negative.
        if (a + b > room && a + b > 0) {
            float k = std::max(room, 0.0f) / (a + b);
            a *= k;
            b *= k;
        }
    };
    fit(d.left, d.right, rc.width);
    fit(d.bottom, d.top, rc.height);
    const float xs[4] = {rc.x, rc.x + d.left, rc.x + rc.width - d.right, rc.x + rc.width};
    const float ys[4] = {rc.y, rc.y + d.bottom, rc.y + rc.height - d.top, rc.y + rc.height};
    const float us[4] = {tr.x, tr.x + pic.left, tr.x + tr.width - pic.right, tr.x + tr.width};
    const float vs[4] = {tr.y + tr.height, tr.y + tr.height - pic.bottom, tr.y + pic.top, tr.y};  // picture y runs down
    UiMesh mesh;
    mesh.quads = true;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;  // a side of no size
            Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // vs falls as row rises, so the cell's upper edge, vs[row + 1], is the region's top.
            Rect region{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            mesh.AddQuad(Corners(cell), region);
        }
    return mesh;
}

// A fan from the centre; origin 0 bottom, 1 right, 2 top, 3 left; clockwise or not.
UiMesh Radial(const UiDrawItem& it, float amount) {
    UiMesh mesh;
    const Rect rc = it.rect, tr = it.textureRect;
    const Vector2 m = rc.center();
    const float start = (-90.0f + 90.0f * static_cast<float>(it.fillOrigin % 4)) * kDeg2Rad;
    const float dir = it.fillClockwise ? -1.0f : 1.0f;
    // Amount 0.3 gives ceil(14.4) = 15 slices, so 16 rim points and the centre.
    const int n = std::max(1, static_cast<int>(std::ceil(UiMesh::kRadialSteps * amount)));
    auto vertex = [&](Vector2 p) {
        float fx = rc.width != 0 ? (p.x - rc.x) / rc.width : 0, fy = rc.height != 0 ? (p.y - rc.y) / rc.height : 0;
        return UiVertex{p, {tr.x + fx * tr.width, tr.y + (1 - fy) * tr.height}};
    };
    auto rim = [&](float ang) {  // where a ray from the centre leaves the rectangle
        float dx = std::cos(ang), dy = std::sin(ang);
        // Distances along the ray to the vertical and the horizontal sides; the nearer one is the
        // rim. A ray parallel to a pair never meets it, and the huge value keeps that pair out of
        // the min.
        float sx = dx != 0 ? (rc.width / 2) / std::fabs(dx) : 1e9f;
        float sy = dy != 0 ? (rc.height / 2) / std::fabs(dy) : 1e9f;
        float s = std::min(sx, sy);
        return Vector2{m.x + dx * s, m.y + dy * s};
    };
    mesh.vertices.push_back(vertex(m));
    for (int i = 0; i <= n; ++i) {
        mesh.vertices.push_back(vertex(rim(start + dir * (2 * kPi * amount) * i / n)));
        // Rim points hold indices 1 to n + 1, so slice i ends at the vertex just added. Clockwise
        // fills wind opposite to the quads, so culling by winding would drop one kind.
        if (i > 0) mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
    }
    return mesh;
}

}  // namespace

Vector2 TurnAbout(Vector2 p, Vector2 pivot, float degrees) {
    const float a = degrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    const Vector2 d = p - pivot;
    return {pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
}

std::array<UiVertex, 4> UiMesh::QuadVertices(const std::array<Vector2, 4>& c, Rect region) {
    const float x0 = region.x, x1 = region.x + region.width, top = region.y, bottom = region.y + region.height;
    return {UiVertex{c[0], {x0, bottom}}, UiVertex{c[1], {x1, bottom}}, UiVertex{c[2], {x1, top}}, UiVertex{c[3], {x0, top}}};
}

void UiMesh::AddQuad(const std::array<Vector2, 4>& c, Rect region) {
    // Read before the insert, so indices count from the vertices already there: a second quad
    // starts at 4.
    const int first = static_cast<int>(vertices.size());
    const std::array<UiVertex, 4> q = QuadVertices(c, region);
    vertices.insert(vertices.end(), q.begin(), q.end());
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

UiMesh UiMesh::Quad(const std::array<Vector2, 4>& corners, Rect region) {
    UiMesh mesh;
    mesh.quads = true;
    mesh.AddQuad(corners, region);
    return mesh;
}

UiMesh UiMesh::Of(const UiDrawItem& it) {
    if (it.kind != UiDrawItem::Kind::Quad) return {};
    UiMesh mesh;
    const float amount = std::clamp(it.fillAmount, 0.0f, 1.0f);
    // Radial makes at least one slice, so an empty fill has to stop here.
    if (it.imageType == ImageType::Filled && amount <= 0) return mesh;
    if (it.imageType == ImageType::Filled && it.fillMethod == FillMethod::Radial360) {
        mesh = Radial(it, amount);
    } else if (it.imageType == ImageType::Sliced) {
        mesh = Sliced(it);
    } else {
        Rect rc = it.rect, tr = it.textureRect;
        if (it.imageType == ImageType::Filled) Cut(it, amount, rc, tr);
        mesh = Quad(Corners(rc), tr);
    }
    // Turns about the centre of it.rect, so a cut quad swings with the whole rectangle, not about
    // its filled part.
    Turn(mesh, it);
    return mesh;
}

}  // namespace tc
