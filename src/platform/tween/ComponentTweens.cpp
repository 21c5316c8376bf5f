/*
 * Builds tweens that drive one property of a component, by giving Tween::To a getter, a setter, an
 * end value and a duration. The component is also passed as the tween's target, which ties the
 * captured pointers to its lifetime. Fades and colour changes share templates, since both kinds of
 * component have a color member; the others each use their component's own property.
 */
#include "platform/tween/ComponentTweens.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace tc::Tweening {
namespace {

// Setters capture the raw component: the system calls them only while it is alive.
template <class C>
Tween FadeOf(C* c, float endAlpha, float duration) {
    return Tween::To(Ref<Object>(c), [c] { return c->color.a; }, [c](float a) { c->color.a = a; }, endAlpha, duration);
}
template <class C>
Tween ColorOf(C* c, Color end, float duration) {
    // Writes all four channels, alpha included, so it competes with a FadeOf tween running on the
    // same component.
    return Tween::To(Ref<Object>(c), [c] { return c->color; }, [c](Color v) { c->color = v; }, end, duration);
}

}  // namespace

Tween Fade(SpriteRenderer& r, float endAlpha, float duration) { return FadeOf(&r, endAlpha, duration); }
Tween Fade(Graphic& g, float endAlpha, float duration) { return FadeOf(&g, endAlpha, duration); }
Tween ToColor(SpriteRenderer& r, Color end, float duration) { return ColorOf(&r, end, duration); }
Tween ToColor(Graphic& g, Color end, float duration) { return ColorOf(&g, end, duration); }

Tween OrthoSize(Camera& c, float end, float duration) {
    Camera* p = &c;
    // Writes the field directly, so nothing here limits the end value.
    return Tween::To(Ref<Object>(p), [p] { return p->orthographicSize; }, [p](float v) { p->orthographicSize = v; }, end,
                     duration);
}

Tween Value(Slider& s, float end, float duration) {
    Slider* p = &s;
    // The getter reads back what the slider kept, which may differ from the value last passed to
    // the setter.
    return Tween::To(Ref<Object>(p), [p] { return p->value(); }, [p](float v) { p->set_value(v); }, end, duration);
}

Tween NormalizedPos(ScrollRect& s, Vector2 end, float duration) {
    ScrollRect* p = &s;
    // Writes both axes at once, and so competes with a single-axis tween on the same scroll view.
    return Tween::To(Ref<Object>(p), [p] { return p->normalizedPosition(); },
                     [p](Vector2 v) { p->set_normalizedPosition(v); }, end, duration);
}

Tween HorizontalNormalizedPos(ScrollRect& s, float end, float duration) {
    ScrollRect* p = &s;
    return Tween::To(Ref<Object>(p), [p] { return p->horizontalNormalizedPosition(); },
                     [p](float v) { p->set_horizontalNormalizedPosition(v); }, end, duration);
}

Tween VerticalNormalizedPos(ScrollRect& s, float end, float duration) {
    ScrollRect* p = &s;
    // Touches the vertical axis only, through its own setter, as the horizontal version does for
    // the other axis.
    return Tween::To(Ref<Object>(p), [p] { return p->verticalNormalizedPosition(); },
                     [p](float v) { p->set_verticalNormalizedPosition(v); }, end, duration);
}

}  // namespace tc::Tweening
