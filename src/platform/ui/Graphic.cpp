/*
 * Works out the drawn colour of a canvas element and whether a viewport pixel hits it, leaving the
 * geometry to its RectTransform and the clipping to the scroll views around it.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace tc {

Color Graphic::drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(&transform()); }

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

bool Graphic::Raycast(Vector2 screen) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    // Tests the tinted alpha, not color alone: alpha 0.6 under a tint of 0.5 draws at 0.3 and
    // misses a minimum of 0.4.
    if (raycastMinAlpha > 0 && drawColor().a < raycastMinAlpha) return false;
    RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsScreenPoint(screen)) return false;
    return ScrollRect::InsideViewports(gameObject(), screen);
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget)
        .field("raycastMinAlpha", &Graphic::raycastMinAlpha);
}

}  // namespace tc
