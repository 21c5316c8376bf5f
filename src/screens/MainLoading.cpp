#include "screens/MainLoading.h"

#include "platform/base/Format.h"
#include "platform/graphics/Animator.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Text.h"

namespace tc {

void MainLoading::OnActivate() {
    // A loading screen without a picture has nothing to animate.
    if (animator) animator->Play("MainLoading");
    StartRoutine(ChangeTxt(), "ChangeTxt");
    StartRoutine(AnimateRewardTXT(100, 0, speed), "AnimateRewardTXT");
}

Routine MainLoading::ChangeTxt() {
    co_await WaitForSeconds(delay);
    for (;;) {
        LoadingTxt->text = "Loading.";
        co_await WaitForSeconds(delay);
        LoadingTxt->text = "Loading..";
        co_await WaitForSeconds(delay);
        LoadingTxt->text = "Loading...";
        co_await WaitForSeconds(delay);
    }
}

// The count is not tied to this object: it runs to its end even when the screen is
// hidden, and writes only while its label exists.
Routine MainLoading::AnimateRewardTXT(int amount, float delay, float speed) {
    co_await WaitForSeconds(delay);
    auto show = [label = PercentageTxt](float counter) {
        if (label) label->text = FormatNumber(counter, "00") + "%";
    };
    // From the first frame of the count, not the last text of an earlier showing.
    show(0);
    Tweening::Counter(0, static_cast<float>(amount), speed, show);
}

void MainLoading::Reflect(TypeBuilder<MainLoading>& t) {
    t.field("animator", &MainLoading::animator)
        .field("LoadingTxt", &MainLoading::LoadingTxt)
        .field("PercentageTxt", &MainLoading::PercentageTxt)
        .field("delay", &MainLoading::delay)
        .field("speed", &MainLoading::speed);
}

}  // namespace tc
