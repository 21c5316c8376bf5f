/*
 * Takes the controller and one of its claim marks once, before the first frame, and declares the
 * component's members for reflection under string names.
 */
#include "persistence/MenuScreen_Handler.h"

#include "persistence/General_Manager.h"
#include "platform/core/GameObject.h"

namespace tc {

// The controller's data check guarantees at least four marks.
void MenuScreen_Handler::OnFirstFrame() {
    // General_Manager::Instance has to be set by now, because the next line reads through it.
    general_Manager = General_Manager::Instance;
    // Index 3 is the fourth mark. This is a one-time copy, so a claim made later does not show up
    // here.
    isRewardClaimed = general_Manager->playTimeRewardCollected.at(3);
}

void MenuScreen_Handler::Reflect(TypeBuilder<MenuScreen_Handler>& t) {
    t.runtime("general_Manager", &MenuScreen_Handler::general_Manager)
        .runtime("isRewardClaimed", &MenuScreen_Handler::isRewardClaimed)
        .field("isTimerCompleted", &MenuScreen_Handler::isTimerCompleted)
        .field("rewardList", &MenuScreen_Handler::rewardList)
        .field("Claim_particleEffect", &MenuScreen_Handler::Claim_particleEffect)
        .field("interval", &MenuScreen_Handler::interval)
        .field("nextTime", &MenuScreen_Handler::nextTime);
}

}  // namespace tc
