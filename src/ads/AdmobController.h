#pragma once
// The mediation network's adapter for AdsController: starts the network, keeps at
// most one rewarded video loaded, shows it and reports its close back, which runs
// the pending reward (the close pays, not the reward notice: a video closed early
// still pays). Designer-placed, referenced by AdsController.admobController.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/services/AdNetworkStandIn.h"

namespace tc {

class AdmobController : public Component {
public:
    std::string rewardedID;      // designer-set; empty: the test unit
    std::string testRewardedID;  // the network's published test unit (setting "testRewardedId")
    std::shared_ptr<RewardedVideo> rewardedAd;

    AdmobController();
    void Med_Initialize();
    void RequestRewardedAd();
    bool IsRewardedAdLoaded();
    bool ShowRewardedAd();

    void OnCreate() override;
    void OnFirstFrame() override;
    static void Reflect(TypeBuilder<AdmobController>& t);

private:
    AdRequest CreateAdRequest();
    void RegisterReloadHandler(const std::shared_ptr<RewardedVideo>& ad);
};

}  // namespace tc
