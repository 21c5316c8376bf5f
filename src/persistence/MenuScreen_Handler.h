#pragma once
// The menu's play-time gift state: before its first frame it copies the fourth
// claim mark of the persistent controller's playTimeRewardCollected. No screen shows
// the play-time gift, so its other fields are kept but unused.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace tc {

class General_Manager;

class MenuScreen_Handler : public Component {
public:
    Ref<General_Manager> general_Manager;
    bool isRewardClaimed = false;
    bool isTimerCompleted = false;
    std::vector<int> rewardList;
    Ref<GameObject> Claim_particleEffect;
    float interval = 1;
    float nextTime = 0;

    void OnFirstFrame() override;
    static void Reflect(TypeBuilder<MenuScreen_Handler>& t);
};

}  // namespace tc
