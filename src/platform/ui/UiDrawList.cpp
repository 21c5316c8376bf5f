/*
 * Flattens the live canvases into a list of draw items in painting order. Collect updates layouts,
 * walks the graphics canvas by canvas and turns each image or text into an item, with Place
 * projecting its local rectangle to the viewport. It then stamps the scroll clip on what that
 * graphic added, and the overlay layer appends last. GraphicsInDrawOrder is the walk alone and
 * does not update layouts itself.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace tc {

namespace {

void CollectCanvases(GameObject& g, std::vector<Canvas*>& out) {
    if (!g.activeInHierarchy() || g.destroyed()) return;
    if (auto* c = g.GetComponent<Canvas>()) {
        if (c->enabled()) out.push_back(c);  // a root canvas: what is below belongs to it
        // The walk stops here even when the canvas is disabled, so a canvas nested under a
        // disabled one is not collected as a root of its own.
        return;
    }
    for (auto& ch : g.children()) CollectCanvases(*ch, out);
}

void CollectGraphics(GameObject& g, std::vector<Graphic*>& out, bool isRoot) {
    if (!g.activeInHierarchy() || g.destroyed()) return;
    // A disabled nested canvas hides what is below it.
    if (!isRoot)
        if (auto* c = g.GetComponent<Canvas>(); c && !c->enabled()) return;
    // An object's graphics go in before its children's, so children paint over it. Graphics under
    // a nested canvas join the root's list here; the nested sortingOrder is not consulted.
    for (auto* gr : g.GetComponents<Graphic>())
        if (gr->enabled() && !gr->destroyed()) out.push_back(gr);
    for (auto& ch : g.children()) CollectGraphics(*ch, out, false);
}

std::vector<Canvas*> CanvasesInOrder() {
    std::vector<Canvas*> canvases;
    Engine* e = Engine::CurrentOrNull();
    if (!e) return canvases;
    for (Scene* s : {&e->activeScene(), &e->keptScene()})
        for (auto& root : s->roots()) CollectCanvases(*root, canvases);
    // The sort has to be stable: equal orders keep the sequence in which the two scenes were
    // gathered.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

// Fills rect, angle and bounds from a local rectangle of rt.
void Place(UiDrawItem& item, const RectTransform& rt, Rect local) {
    Canvas* canvas = rt.canvas();
    // The rectangle itself (most graphics): its kept world corners.
    Rect own = rt.rect();
    const bool whole = local.x == own.x && local.y == own.y && local.width == own.width && local.height == own.height;
    const std::array<Vector3, 4> world = whole ? rt.GetWorldCorners() : rt.WorldCornersOf(local);
    auto toScreen = [&](Vector3 w) { return canvas ? canvas->WorldToScreen(w) : Vector2(w); };
    Vector2 ll = toScreen(world[0]);
    Vector2 ul = toScreen(world[1]);
    Vector2 ur = toScreen(world[2]);
    Vector2 lr = toScreen(world[3]);
    // The corners arrive already turned. A diagonal's midpoint is the centre and turning keeps
    // side lengths, so the upright rectangle can be rebuilt: ll (0, 0), lr (0, 100) and ul (-50,
    // 0) give centre (-25, 50), rect (-75, 25, 100, 50) and angle 90.
    Vector2 centre = (ll + ur) / 2;
    float w = Vector2::Distance(ll, lr), h = Vector2::Distance(ll, ul);
    item.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
    item.angle = std::atan2(lr.y - ll.y, lr.x - ll.x) * kRad2Deg;
    std::array<Vector2, 4> corners{ll, ul, ur, lr};
    item.bounds = RectTransform::BoundingRect(corners);
}

void AddImage(std::vector<UiDrawItem>& out, const Image& img, const RectTransform& rt) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Quad;
    const Rect local = img.drawRect();
    Place(item, rt, local);
    item.color = img.drawColor();
    if (img.sprite) {
        item.sprite = img.sprite;
        item.texturePath = img.sprite->texturePath();
        item.textureRect = img.sprite->rect();
    }
    if (img.type == ImageType::Sliced && img.sprite) {
        // A picture pixel is a canvas unit: in viewport pixels along each side.
        const SpriteBorder b = img.sprite->border();
        // A local side of no size gives scale 0 instead of a division by zero. 100 units drawn 150
        // pixels wide give kx 1.5, so a left border of 8 becomes 12.
        const float kx = local.width > 0 ? item.rect.width / local.width : 0;
        const float ky = local.height > 0 ? item.rect.height / local.height : 0;
        item.border = {b.left * kx, b.bottom * ky, b.right * kx, b.top * ky};
    }
    item.imageType = img.type;
    item.fillMethod = img.fillMethod;
    item.fillAmount = img.type == ImageType::Filled ? img.fillAmount() : 1;
    item.fillOrigin = img.fillOrigin;
    item.fillClockwise = img.fillClockwise;
    out.push_back(std::move(item));
}

void AddText(std::vector<UiDrawItem>& out, const Text& txt, const RectTransform& rt) {
    if (txt.text.empty()) return;
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    Rect local = rt.rect();
    Place(item, rt, local);
    // Canvas units to viewport pixels along the label's height.
    float perUnit = local.height > 0 ? item.rect.height / local.height : rt.canvas() ? rt.canvas()->scaleFactor() : 1;
    item.color = txt.drawColor();
    item.text = txt.text;
    // Font size 24 in a label 40 units high that is drawn 60 pixels high comes to 36 pixels.
    item.fontSize = static_cast<float>(txt.fontSize) * perUnit;
    item.alignment = txt.alignment;
    item.font = txt.font;
    out.push_back(std::move(item));
}

}  // namespace

std::vector<Graphic*> UiDrawList::GraphicsInDrawOrder() {
    std::vector<Graphic*> out;
    for (Canvas* c : CanvasesInOrder()) CollectGraphics(c->gameObject(), out, true);
    return out;
}

std::vector<UiDrawItem> UiDrawList::Collect() {
    UiSystem::UpdateLayout();
    std::vector<UiDrawItem> out;
    for (Graphic* g : GraphicsInDrawOrder()) {
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        // Marks where this graphic's items begin. It may add none (empty text, or neither Image
        // nor Text), and then the clip lookup is skipped.
        size_t first = out.size();
        if (auto* img = g->As<Image>())
            AddImage(out, *img, *rt);
        else if (auto* txt = g->As<Text>())
            AddText(out, *txt, *rt);
        Rect clip;
        if (out.size() > first && ScrollRect::ClipFor(g->gameObject(), clip))
            for (size_t i = first; i < out.size(); ++i) {
                out[i].clipped = true;
                out[i].clip = clip;
            }
    }
    // Runs after the loop, so overlay items follow those of the canvases and get no scroll clip
    // from it.
    OverlayLayer::AppendDrawItems(out);
    return out;
}

}  // namespace tc
