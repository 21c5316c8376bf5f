/*
 * Turns a viewport size into viewport pixels per canvas unit, either as a fixed factor or as a
 * blend of the width and height ratios to a reference size.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/core/Reflection.h"

namespace tc {

namespace {
float Blend(Vector2 ref, float match, float w, float h) {
    if (ref.x <= 0 || ref.y <= 0 || w <= 0 || h <= 0) return 1;
    // At 2160 x 1920 against 1080 x 1920 the logs are 1 and 0; match 0.5 gives 2^0.5, about 1.41,
    // where a linear blend would give 1.5.
    float logW = std::log2(w / ref.x), logH = std::log2(h / ref.y);
    return std::exp2(Mathf::Lerp(logW, logH, Mathf::Clamp01(match)));
}
}  // namespace

float CanvasScaler::ScaleFor(float w, float h) const {
    // The fallback to 1 keeps Canvas::FitToScreen from dividing by zero or a negative scale.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    return Blend(referenceResolution, matchWidthOrHeight, w, h);
}

float CanvasScaler::DefaultScaleFor(float w, float h) { return Blend({1080, 1920}, 0.5f, w, h); }

void CanvasScaler::ValidateData(DataCheck& check) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        check.Fail("referenceResolution", "must be positive in both axes");
    if (uiScaleMode == ScaleMode::ConstantPixelSize && scaleFactor <= 0) check.Fail("scaleFactor", "must be positive");
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .field("scaleFactor", &CanvasScaler::scaleFactor);
}

}  // namespace tc
