/*
 * Scrolls by moving the content's anchored position, with all measuring done in the viewport's
 * local space. Setting a normalized position, dragging and turning the wheel each work out where
 * the content's lower edge should be, and MoveContent applies the difference. The scroll position
 * is not stored but derived from the two rectangles on each read. ClipFor is separate: it walks up
 * from an object and intersects the viewports that enclose it.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace tc {

namespace {
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Strict: the walk starts at the parent, so an object is not its own ancestor.
bool IsAncestorOf(const GameObject& maybeAncestor, const GameObject& obj) {
    for (const GameObject* g = obj.parentObject(); g; g = g->parentObject())
        if (g == &maybeAncestor) return true;
    return false;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return RectTransform::Of(&transform());
}

// The content's world corners are brought into viewport space and boxed, so a scaled or rotated
// content still gives an axis-aligned rectangle comparable with view->rect(). Empty when the
// content or the view is missing.
Rect ScrollRect::contentBounds() const {
    RectTransform* view = viewRect();
    if (!content || !view) return {};
    // Placed where the canvas will put it this frame: a screen just built or resized
    // has not been laid out yet, and a scroll measured against the old places misses.
    view->SyncTree();
    std::array<Vector2, 4> local;
    auto corners = content->GetWorldCorners();
    for (size_t i = 0; i < corners.size(); ++i) local[i] = view->InverseTransformPoint(corners[i]);
    return RectTransform::BoundingRect(local);
}

// The share of the overhang that lies below or left of the viewport. With a viewport from 0 to 100
// and content 300 long starting at -50, 200 is hidden and the result is 50 / 200 = 0.25.
float ScrollRect::NormalizedPosition(int axis) const {
    RectTransform* view = viewRect();
    if (!content || !view) return 0;
    Rect vb = view->rect(), cb = contentBounds();
    float hidden = Size(cb, axis) - Size(vb, axis);
    // Nothing to scroll, and dividing by hidden would fail or flip the sign, so the answer is just
    // one end or the other.
    if (hidden <= 0) return Min(vb, axis) > Min(cb, axis) ? 1.0f : 0.0f;
    return Mathf::Clamp01((Min(vb, axis) - Min(cb, axis)) / hidden);
}

void ScrollRect::SetNormalizedPosition(float v, int axis) {
    RectTransform* view = viewRect();
    if (!content || !view) return;
    Rect vb = view->rect(), cb = contentBounds();
    float hidden = Size(cb, axis) - Size(vb, axis);
    if (hidden <= 0) return;
    // The inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's lower edge 50
    // below the viewport's.
    float targetMin = Min(vb, axis) - Mathf::Clamp01(v) * hidden;
    Vector2 d;
    At(d, axis) = targetMin - Min(cb, axis);
    MoveContent(d);
}

void ScrollRect::set_normalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// Converts d as the difference of two transformed points, which cancels the translation and keeps
// scale and rotation, because anchoredPosition is counted in the parent's units. Callers must have
// checked the content and the view.
void ScrollRect::MoveContent(Vector2 d) {
    RectTransform* view = viewRect();
    Vector3 a = view->TransformPoint({0, 0, 0}), b = view->TransformPoint({d.x, d.y, 0});
    Transform* parent = content->parent();
    Vector3 pa = parent ? parent->InverseTransformPoint(a) : a;
    Vector3 pb = parent ? parent->InverseTransformPoint(b) : b;
    content->set_anchoredPosition(content->anchoredPosition() + Vector2(pb - pa));
}

// Records where pointer and content stood. OnUiDrag measures from here each time instead of adding
// up steps, so no error accumulates and a pointer that overshot a limit must come back before the
// content follows again.
void ScrollRect::OnUiBeginDrag(Vector2 screen) {
    dragStartPointer_ = viewRect()->ScreenToLocal(screen);
    Rect cb = contentBounds();
    dragStartContentMin_ = {cb.x, cb.y};
}

void ScrollRect::OnUiDrag(Vector2 screen) {
    RectTransform* view = viewRect();
    if (!content || !view) return;
    MoveWithinLimits(view->ScreenToLocal(screen) - dragStartPointer_, dragStartContentMin_);
}

void ScrollRect::OnUiWheel(Vector2 notches) {
    if (!content || !viewRect()) return;
    // The wheel turned away shows what lies above (or to the left): the content moves down (right).
    Vector2 want = horizontal && !vertical && notches.x == 0 ? Vector2{notches.y, 0} : Vector2{-notches.x, -notches.y};
    Rect cb = contentBounds();
    MoveWithinLimits(want * kWheelStep, {cb.x, cb.y});
}

void ScrollRect::MoveWithinLimits(Vector2 want, Vector2 contentMin) {
    Rect vb = viewRect()->rect(), cb = contentBounds();
    Vector2 move;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float hidden = Size(cb, axis) - Size(vb, axis);
        if (hidden <= 0) continue;
        // The lower edge may lie from hidden below the viewport's edge up to that edge. With the
        // range -200 to 0, a start of -50 and a want of 80 give 30, clamped to 0. The positive
        // hidden keeps the bounds in the order std::clamp requires.
        float wanted = std::clamp(At(contentMin, axis) + At(want, axis), Min(vb, axis) - hidden, Min(vb, axis));
        // Measured from the current edge, not from contentMin, which during a drag is the older
        // starting place.
        At(move, axis) = wanted - Min(cb, axis);
    }
    if (move.x != 0 || move.y != 0) MoveContent(move);
}

bool ScrollRect::ClipFor(const GameObject& obj, Rect& clip) {
    bool clipped = false;
    for (const GameObject* g = obj.parentObject(); g; g = g->parentObject()) {
        auto* sr = g->GetComponent<ScrollRect>();
        if (!sr || !sr->isActiveAndEnabled()) continue;
        RectTransform* view = sr->viewRect();
        // Parts of a scroll view outside its viewport, and the viewport object itself, are not
        // clipped by it.
        if (!view || !IsAncestorOf(view->gameObject(), obj)) continue;
        Rect r = view->screenRect();
        if (!clipped) {
            clip = r;
            clipped = true;
            continue;
        }
        float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
        float x1 = std::min(clip.x + clip.width, r.x + r.width), y1 = std::min(clip.y + clip.height, r.y + r.height);
        // {0, 0, 100, 100} and {60, 20, 100, 50} give {60, 20, 40, 50}. Viewports that do not
        // overlap give a zero size rather than a negative one.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clipped;
}

bool ScrollRect::InsideViewports(const GameObject& obj, Vector2 screen) {
    Rect clip;
    // clip is read only after ClipFor has filled it; an object in no viewport counts as inside.
    return !ClipFor(obj, clip) || clip.Contains(screen);
}

void ScrollRect::ValidateData(DataCheck& check) const {
    if (!content) check.Fail("content", "a scroll view needs its content");
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical);
}

}  // namespace tc
