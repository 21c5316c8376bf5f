#pragma once
// Scales a root canvas so that a layout made at the reference resolution fills the
// viewport. With ScaleWithScreenSize the factor blends the width ratio (match 0)
// and the height ratio (match 1) logarithmically, so a 2x wider and 2x shorter
// screen at match 0.5 keeps scale 1. A root canvas without a scaler behaves as if
// it had the default one (1080 x 1920, match 0.5): our layouts are made at that
// reference.
#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/reflect/EnumNames.h"

namespace tc {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
inline const EnumNames<ScaleMode>& NamesOf(ScaleMode) {
    static const EnumNames<ScaleMode> n{"ScaleMode", {
        {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}
    }};
    return n;
}

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};  // reference pixels
    float matchWidthOrHeight = 0.5f;          // 0 width .. 1 height
    float scaleFactor = 1;                    // ConstantPixelSize only

    // Viewport pixels per canvas unit for a viewport of this size (pixels).
    float ScaleFor(float screenWidth, float screenHeight) const;
    // The factor a canvas without a scaler uses.
    static float DefaultScaleFor(float screenWidth, float screenHeight);

    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<CanvasScaler>& t);
};

}  // namespace tc
