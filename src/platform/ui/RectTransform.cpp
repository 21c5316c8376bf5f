#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Canvas.h"

namespace tc {

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

RectTransform* RectTransform::parentRect() const { return Of(parent()); }

Rect RectTransform::ParentRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    // The point of the anchor box that lines up with the pivot, in parent space.
    Rect pr = ParentRect();
    Vector2 a = Lerp2(anchorMin_, anchorMax_, pivot_);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Rect RectTransform::rect() const {
    if (!rectValid_) {
        rect_ = ComputeRect();
        rectValid_ = true;
    }
    return rect_;
}

Rect RectTransform::ComputeRect() const {
    Rect pr = ParentRect();
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 lp = localPosition();
    if (!applied_) return anchoredPosition_;
    // Re-parented: the local position is kept, as the anchor point under the new
    // parent sees it (a rectangle first placed without a parent keeps its anchored
    // position instead). Moved from outside: seen from the anchor point it was
    // placed against.
    Transform* p = parent();
    if (p != appliedParent_) return appliedParent_ ? Vector2(lp) - AnchorReference() : anchoredPosition_;
    if (lp.x != appliedLocal_.x || lp.y != appliedLocal_.y) return Vector2(lp) - appliedReference_;
    return anchoredPosition_;
}

void RectTransform::Sync() {
    // Built from data and not placed yet: a "position" given without an anchored
    // position is read as one.
    Vector3 lp = localPosition();
    if (!applied_ && !placedByCode_ && anchoredPosition_ == Vector2{} && (lp.x != 0 || lp.y != 0))
        anchoredPosition_ = Vector2(lp);
    anchoredPosition_ = anchoredPosition();
    Apply();
    rect();  // a rectangle synced is one whose marks can be cleared
    syncPending_ = false;
}

void RectTransform::Apply() {
    appliedReference_ = AnchorReference();
    appliedParent_ = parent();
    Vector2 p = appliedReference_ + anchoredPosition_;
    set_localPosition({p.x, p.y, localPosition().z});
    appliedLocal_ = p;
    applied_ = true;
}

void RectTransform::SyncTree() {
    if (syncPending_) Sync();
    if (!belowPending_) return;
    belowPending_ = false;
    for (auto& ch : gameObject().children())
        if (auto* rt = Of(&ch->transform())) rt->SyncTree();
}

// Invariant: a rectangle whose cached rect is stale has its Sync due, and so has
// every rectangle below it; so marking stops where it finds one already marked.
void RectTransform::MarkBelow() {
    if (!rectValid_ && syncPending_) return;
    rectValid_ = false;
    syncPending_ = true;
    belowPending_ = true;
    auto owner = gameObjectRef();
    if (!owner.get()) return;
    for (auto& ch : owner->children())
        if (auto* rt = Of(&ch->transform())) rt->MarkBelow();
}

void RectTransform::MarkLayoutDirty() {
    MarkBelow();
    rectValid_ = false;
    syncPending_ = true;
    belowPending_ = true;
    auto owner = gameObjectRef();
    if (!owner.get()) return;
    for (GameObject* g = owner->parentObject(); g; g = g->parentObject()) {
        RectTransform* rt = Of(&g->transform());
        if (!rt || rt->belowPending_) break;
        rt->belowPending_ = true;
    }
}

// Setters keep the rectangle where it is on screen except for what they change:
// the anchored position is read before the change and written back after it.
void RectTransform::set_anchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    placedByCode_ = true;
    if (gameObjectRef().get()) Apply();
}

void RectTransform::Change(Vector2& member, Vector2 v) {
    Vector2 ap = anchoredPosition();
    bool changed = member != v;
    member = v;
    if (changed) MarkLayoutDirty();
    set_anchoredPosition(ap);
}
void RectTransform::set_anchorMin(Vector2 v) { Change(anchorMin_, v); }
void RectTransform::set_anchorMax(Vector2 v) { Change(anchorMax_, v); }
void RectTransform::set_pivot(Vector2 v) { Change(pivot_, v); }
void RectTransform::set_sizeDelta(Vector2 v) { Change(sizeDelta_, v); }

Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::SetOffsets(Vector2 omin, Vector2 omax) {
    Vector2 size = omax - omin;
    if (sizeDelta_ != size) MarkLayoutDirty();
    sizeDelta_ = size;
    set_anchoredPosition({omin.x + size.x * pivot_.x, omin.y + size.y * pivot_.y});
}
void RectTransform::set_offsetMin(Vector2 v) { SetOffsets(v, offsetMax()); }
void RectTransform::set_offsetMax(Vector2 v) { SetOffsets(offsetMin(), v); }

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    Vector2 sd = sizeDelta_;
    if (axis == 0)
        sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    set_sizeDelta(sd);
}

std::array<Vector3, 4> RectTransform::WorldCornersOf(Rect r) const {
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
            TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    std::uint64_t stamp = worldChangeStamp();
    if (stamp != cornersStamp_ || r.x != cornersRect_.x || r.y != cornersRect_.y || r.width != cornersRect_.width ||
        r.height != cornersRect_.height) {
        corners_ = WorldCornersOf(r);
        cornersRect_ = r;
        cornersStamp_ = stamp;
    }
    return corners_;
}

Rect RectTransform::BoundingRect(std::span<const Vector2> points) {
    if (points.empty()) return {};
    float minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
    for (Vector2 p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect RectTransform::screenRect() const {
    Canvas* c = canvas();
    std::array<Vector2, 4> s;
    auto corners = GetWorldCorners();
    for (size_t i = 0; i < corners.size(); ++i) s[i] = c ? c->WorldToScreen(corners[i]) : Vector2(corners[i]);
    return BoundingRect(s);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    Canvas* c = canvas();
    Vector3 world = c ? c->ScreenToWorld(screen) : Vector3(screen);
    return InverseTransformPoint(world);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Rect r = rect();
    if (r.width <= 0 || r.height <= 0) return false;
    Vector3 s = lossyScale();
    if (s.x == 0 || s.y == 0) return false;  // collapsed: nothing can be inside
    return r.Contains(ScreenToLocal(screen));
}

Canvas* RectTransform::canvas() const {
    for (GameObject* g = &gameObject(); g; g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>()) return c;
    return nullptr;
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.base<Transform>()
        .field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_);
}

}  // namespace tc
