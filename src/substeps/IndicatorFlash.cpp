#include "substeps/IndicatorFlash.h"

#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace tc {

void FlashIndicator(SpriteRenderer& indicator, Color color) {
    Tweens::Kill(&indicator);
    indicator.color = color;
    SpriteRenderer* r = &indicator;  // the tween's target ties these calls to its life
    Tween::To<float>(Ref<Object>(r), [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, 0.0f, 0.25f)
        .SetEase(Ease::InOutElastic)
        .SetLoops(4, LoopType::Restart);
}

}  // namespace tc
