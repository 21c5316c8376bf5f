/*
 * Computes the area a sprite covers inside its rectangle, can size that rectangle to the sprite,
 * and checks the fill settings in the data.
 */
#include "platform/ui/Image.h"

#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"

namespace tc {

Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // Past these size checks neither division below can be by zero.
    if (!preserveAspect || !sprite || r.width <= 0 || r.height <= 0) return r;
    Rect s = sprite->rect();
    if (s.width <= 0 || s.height <= 0) return r;
    float aspect = s.width / s.height;
    // The rectangle is wider than the sprite, so height limits: a square sprite in 400 x 200
    // becomes 200 x 200, shifted right by 100.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    Rect s = sprite->rect();
    // Anchors brought to one point make the size delta the actual size.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta({s.width, s.height});
}

void Image::ValidateData(DataCheck& check) const {
    // A radial fill can start from four sides, a straight one from two ends.
    int origins = fillMethod == FillMethod::Radial360 ? 4 : 2;
    if (type == ImageType::Filled && (fillOrigin < 0 || fillOrigin >= origins))
        check.Fail("fillOrigin", "must be 0.." + std::to_string(origins - 1) + " for this fill method");
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect);
}

}  // namespace tc
