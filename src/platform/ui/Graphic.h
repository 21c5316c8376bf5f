#pragma once
// Something a canvas draws: an Image or a Text. It sits on a RectTransform below a
// Canvas; it is drawn and hit in hierarchy order (later is on top) while its object
// is active and it is enabled. raycastTarget makes it catch the pointer.
#include "platform/core/Component.h"
#include "platform/base/Math.h"

namespace tc {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Below this drawn alpha it lets the pointer through (0: it catches it whatever its
    // alpha), so a fading veil stops taking taps once it no longer hides the screen.
    float raycastMinAlpha = 0;

    // The colour as drawn: color times the tint a Selectable applies (pressed,
    // disabled); kept apart so code that sets color keeps its value.
    Color drawColor() const;
    Color tint() const { return tint_; }
    void set_tint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;  // null when the object has a plain Transform
    Canvas* canvas() const;
    // Whether a viewport pixel hits it: a raycast target, active and enabled, opaque
    // enough, inside its rectangle (and inside the viewport of every scroll view around it).
    virtual bool Raycast(Vector2 screen) const;

    static void Reflect(TypeBuilder<Graphic>& t);

private:
    Color tint_ = Color::white();
};

}  // namespace tc
