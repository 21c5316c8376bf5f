#pragma once
// A picture on a canvas: a sprite (or a plain quad of its colour without one),
// stretched over its rectangle, or fitted inside it keeping the sprite's aspect with
// preserveAspect. A Filled image shows only fillAmount (0..1) of itself, cut
// horizontally, vertically or as a clockwise or counter-clockwise sweep. A Sliced
// image keeps its sprite's border (picture pixels, one per canvas unit) at its size
// and stretches the middle: a panel or button of any size from one small picture.
//
// fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
#include <memory>

#include "platform/graphics/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/reflect/EnumNames.h"

namespace tc {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
inline const EnumNames<ImageType>& NamesOf(ImageType) {
    static const EnumNames<ImageType> n{"ImageType", {
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}
    }};
    return n;
}
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
inline const EnumNames<FillMethod>& NamesOf(FillMethod) {
    static const EnumNames<FillMethod> n{"FillMethod", {
        {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
        {"Radial360", FillMethod::Radial360}
    }};
    return n;
}

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return Mathf::Clamp01(fillAmount_); }
    void set_fillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

    // The rectangle the sprite covers, in local space: the whole rect, or with
    // preserveAspect the largest one of the sprite's aspect centred in it.
    Rect drawRect() const;
    // Sizes the rectangle to the sprite's pixels (canvas units).
    void SetNativeSize();

    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1;
};

}  // namespace tc
