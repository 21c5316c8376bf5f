#pragma once
// The transform of a user-interface object: a rectangle placed against its parent's
// rectangle by anchors (fractions of the parent), a pivot (fraction of itself), a
// size delta and an anchored position, all in canvas units (reference pixels under
// a scaled canvas).
//
// The inherited localPosition stays the one truth for where the object sits, so
// code and tweens that move a widget's local or world position work as for any
// object; anchoredPosition is localPosition seen from the anchor point. When a
// parent's rectangle changes (screen resized, anchors edited) the anchored position
// is kept and localPosition follows at the next Sync() (the UI runs it each frame
// over the rectangles marked since: a change of a rectangle's anchors, pivot or
// size, a new parent or a new rectangle marks it and everything below it; a
// clean rectangle costs nothing).
// In data, a rect's "position" without an "anchoredPosition" is taken as the
// anchored position (its z stays the depth).
//
//   auto rt = std::make_shared<RectTransform>();
//   auto obj = GameObject::CreateDetached("Panel", rt);
//   rt->set_anchorMin({0, 0}); rt->set_anchorMax({1, 1});  // stretch over the parent
#include <array>
#include <span>

#include "platform/base/Math.h"
#include "platform/core/Transform.h"

namespace tc {

class Canvas;

class RectTransform : public Transform {
public:
    RectTransform() { isRect_ = true; }
    // The transform as a RectTransform, or null.
    static RectTransform* Of(Transform* t) { return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr; }
    static const RectTransform* Of(const Transform* t) {
        return t && t->isRect() ? static_cast<const RectTransform*>(t) : nullptr;
    }

    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void set_pivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 v);

    // Lower-left and upper-right corners relative to the anchor corners.
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 v);

    // The rectangle in local space: the pivot is the origin.
    Rect rect() const;
    // Sets the size along one axis (0 x, 1 y) whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    // Kept from the last call while the rectangle and the world change stamp of its
    // transform (Transform::worldChangeStamp) stay the same.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The same corners of any rectangle in local space (pivot at the origin), not kept.
    std::array<Vector3, 4> WorldCornersOf(Rect local) const;
    // Axis-aligned bounds in viewport pixels (origin bottom-left), through the
    // canvas; rotation widens the bounds to the rotated corners.
    Rect screenRect() const;
    // Whether a viewport pixel lies inside the rectangle (rotation respected).
    bool ContainsScreenPoint(Vector2 screen) const;
    // A viewport pixel in this rectangle's local space (pivot at the origin).
    Vector2 ScreenToLocal(Vector2 screen) const;

    // The axis-aligned box around some points (x, y of each).
    static Rect BoundingRect(std::span<const Vector2> points);

    // The nearest Canvas on this object or above; null outside any canvas.
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    // Writes localPosition from the anchored position against the parent's current
    // rectangle, adopting first a localPosition that was changed from outside.
    void Sync();
    // Sync for this rectangle and every marked rectangle below it, parents first.
    void SyncTree();
    // Marks this rectangle and everything below it for the next SyncTree, as a
    // change of its size would.
    void MarkLayoutDirty();

    static void Reflect(TypeBuilder<RectTransform>& t);

protected:
    void ParentChanged() override { MarkLayoutDirty(); }

private:
    Rect ComputeRect() const;
    void MarkBelow();
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void SetOffsets(Vector2 omin, Vector2 omax);
    void Change(Vector2& member, Vector2 v);
    void Apply();  // localPosition from the anchored position

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_{};
    // The localPosition last written by Sync(): a different one was set from outside.
    bool applied_ = false;
    bool placedByCode_ = false;
    Vector2 appliedLocal_{};
    Vector2 appliedReference_{};  // the anchor point in parent space at that time
    const Transform* appliedParent_ = nullptr;  // compared only, never followed
    // rect() as last computed; when it is stale, so are all rectangles below.
    mutable Rect rect_{};
    mutable bool rectValid_ = false;
    // GetWorldCorners as last computed, with what it was computed from.
    mutable std::array<Vector3, 4> corners_{};
    mutable Rect cornersRect_{};
    mutable std::uint64_t cornersStamp_ = 0;  // 0: never computed (stamps start at 1)
    bool syncPending_ = true;   // this rectangle's Sync is due
    bool belowPending_ = true;  // some rectangle below has its Sync due
};

}  // namespace tc
