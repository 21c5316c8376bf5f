#include "platform/tween/TweenTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenAnimation.h"

namespace tc {

void RegisterTweenTypes() {
    Registry::AddEnum<Ease>("Ease", {
        {"Linear", static_cast<int>(Ease::Linear)},
        {"InSine", static_cast<int>(Ease::InSine)},
        {"OutSine", static_cast<int>(Ease::OutSine)},
        {"InOutSine", static_cast<int>(Ease::InOutSine)},
        {"InQuad", static_cast<int>(Ease::InQuad)},
        {"OutQuad", static_cast<int>(Ease::OutQuad)},
        {"InOutQuad", static_cast<int>(Ease::InOutQuad)},
        {"InCubic", static_cast<int>(Ease::InCubic)},
        {"OutCubic", static_cast<int>(Ease::OutCubic)},
        {"InOutCubic", static_cast<int>(Ease::InOutCubic)},
        {"InQuart", static_cast<int>(Ease::InQuart)},
        {"OutQuart", static_cast<int>(Ease::OutQuart)},
        {"InOutQuart", static_cast<int>(Ease::InOutQuart)},
        {"InQuint", static_cast<int>(Ease::InQuint)},
        {"OutQuint", static_cast<int>(Ease::OutQuint)},
        {"InOutQuint", static_cast<int>(Ease::InOutQuint)},
        {"InExpo", static_cast<int>(Ease::InExpo)},
        {"OutExpo", static_cast<int>(Ease::OutExpo)},
        {"InOutExpo", static_cast<int>(Ease::InOutExpo)},
        {"InCirc", static_cast<int>(Ease::InCirc)},
        {"OutCirc", static_cast<int>(Ease::OutCirc)},
        {"InOutCirc", static_cast<int>(Ease::InOutCirc)},
        {"InBack", static_cast<int>(Ease::InBack)},
        {"OutBack", static_cast<int>(Ease::OutBack)},
        {"InOutBack", static_cast<int>(Ease::InOutBack)},
        {"InElastic", static_cast<int>(Ease::InElastic)},
        {"OutElastic", static_cast<int>(Ease::OutElastic)},
        {"InOutElastic", static_cast<int>(Ease::InOutElastic)},
        {"InBounce", static_cast<int>(Ease::InBounce)},
        {"OutBounce", static_cast<int>(Ease::OutBounce)},
        {"InOutBounce", static_cast<int>(Ease::InOutBounce)},
    });
    Registry::AddEnum<LoopType>("LoopType", {
        {"Restart", static_cast<int>(LoopType::Restart)},
        {"Yoyo", static_cast<int>(LoopType::Yoyo)},
        {"Incremental", static_cast<int>(LoopType::Incremental)},
    });
    Registry::AddEnum<TweenAnimationType>("TweenAnimationType", {
        {"Move", static_cast<int>(TweenAnimationType::Move)},
        {"LocalMove", static_cast<int>(TweenAnimationType::LocalMove)},
        {"Scale", static_cast<int>(TweenAnimationType::Scale)},
        {"Rotate", static_cast<int>(TweenAnimationType::Rotate)},
        {"LocalRotate", static_cast<int>(TweenAnimationType::LocalRotate)},
        {"Fade", static_cast<int>(TweenAnimationType::Fade)},
        {"Color", static_cast<int>(TweenAnimationType::Color)},
    });
    Registry::AddComponent<TweenAnimation>("TweenAnimation");
}

}  // namespace tc
