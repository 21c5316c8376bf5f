#pragma once
// The triangles a user-interface image is drawn with, as plain data: positions in
// viewport pixels (origin bottom-left, y up), texture coordinates in picture pixels
// from the picture's top-left (y down, as sprite rects count). A backend divides the
// coordinates by its raster's picture size and draws; it decides nothing.
//
// Shapes: a Simple image, and a Horizontal or Vertical fill, is one quad; a Sliced
// image nine quads, its border kept at the draw item's border size (both sides of an
// axis shrunk together when they would overlap); a Radial360 fill a fan from the
// centre whose rim runs along the rectangle. Every shape is turned by the item's angle
// about the rectangle's centre. Quads come as four vertices each, bottom-left,
// bottom-right, top-right, top-left, so a backend may draw an upright one as a copy.
//
//   UiMesh mesh = UiMesh::Of(item);
//   for (size_t q = 0; mesh.quads && q < mesh.vertices.size(); q += 4) DrawQuad(&mesh.vertices[q]);
#include <array>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/UiDrawList.h"

namespace tc {

// p turned by degrees (counter-clockwise) about pivot.
Vector2 TurnAbout(Vector2 p, Vector2 pivot, float degrees);

struct UiVertex {
    Vector2 position;  // viewport pixels
    Vector2 uv;        // picture pixels from the top-left
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;  // three per triangle, into vertices
    bool quads = false;        // every four vertices are one quad (indices 0 1 2, 0 2 3 of each)

    // Steps of a full sweep: a radial fill of amount a has ceil(a * steps) slices.
    static constexpr int kRadialSteps = 48;

    // The image's triangles; empty for a fill of nothing. Text items have none.
    static UiMesh Of(const UiDrawItem& item);
    // One quad: corners bottom-left, bottom-right, top-right, top-left, and the part
    // of the picture it shows (picture pixels from the top-left).
    static UiMesh Quad(const std::array<Vector2, 4>& corners, Rect region);
    // The same quad's four vertices, for a caller that draws one without a mesh.
    static std::array<UiVertex, 4> QuadVertices(const std::array<Vector2, 4>& corners, Rect region);
    void AddQuad(const std::array<Vector2, 4>& corners, Rect region);
};

}  // namespace tc
