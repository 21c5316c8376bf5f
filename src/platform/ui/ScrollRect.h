#pragma once
// A scroll view: content moves inside a viewport (the scroll view's own rectangle
// when no viewport is set), which also clips what the content draws and where it
// can be hit. The normalized position is 0..1 per axis, 0 = left / bottom; values
// set outside are clamped. Dragging moves the content on the enabled axes, kept
// inside the viewport's limits; there is no inertia and no elastic overshoot. On an
// axis where the content is not larger than the viewport nothing moves.
#include "platform/base/Math.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/RectTransform.h"

namespace tc {

class ScrollRect : public Component, public PointerReceiver {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    Vector2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
    void set_normalizedPosition(Vector2 v);

    RectTransform* viewRect() const;
    // Content bounds in the viewport's local space, laid out first if a change is pending.
    Rect contentBounds() const;

    // Whether a viewport pixel lies inside the viewport of every active scroll view
    // whose viewport contains obj; clip gets their intersection in viewport pixels.
    static bool ClipFor(const GameObject& obj, Rect& clip);
    static bool InsideViewports(const GameObject& obj, Vector2 screen);

    bool TakesDrag() const override { return isActiveAndEnabled() && content && (horizontal || vertical); }
    void OnUiBeginDrag(Vector2 screen) override;
    void OnUiDrag(Vector2 screen) override;
    // A notch moves the content by kWheelStep viewport units; a view that scrolls only
    // across turns the wheel's y into x (down moves on to the right).
    bool TakesWheel() const override { return TakesDrag(); }
    void OnUiWheel(Vector2 notches) override;
    static constexpr float kWheelStep = 120;

    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<ScrollRect>& t);

private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float v, int axis);
    // Moves the content by d, given in viewport-local units.
    void MoveContent(Vector2 d);
    // Moves the content's lower edges by want (viewport-local), on the enabled axes,
    // kept so the viewport stays covered.
    void MoveWithinLimits(Vector2 want, Vector2 contentMin);

    Vector2 dragStartPointer_{};  // viewport-local
    Vector2 dragStartContentMin_{};
};

}  // namespace tc
