/*
 * Keeps a rewarded video on hand through a cycle of callbacks: a finished load stores the video
 * and hooks its close and its failed show, and both of those ask for the next load. Requests and
 * shows first pass AdsController::CheckInitialization, which may itself call Med_Initialize here.
 * AdsController::instance therefore has to be set before this component's first frame. The
 * callbacks hold a Ref to the component and leave it alone once it is gone.
 */
#include "ads/AdmobController.h"

#include "ads/AdsController.h"
#include "platform/core/Log.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/Settings.h"

namespace tc {

namespace {
AdNetworkStandIn& Mediation() { return AdNetworkStandIn::Get(AdNetworkStandIn::Network::Mediation); }
}  // namespace

AdmobController::AdmobController() : testRewardedID(Settings::GetString("testRewardedId")) {}

// Only an id left empty is filled in. One that is still empty afterwards is replaced by the test
// unit in RequestRewardedAd.
void AdmobController::OnCreate() {
    if (rewardedID.empty()) rewardedID = Settings::GetString("rewardedAdUnitId");
}

void AdmobController::OnFirstFrame() {
    const bool reachable = DeviceBridge::IsNetworkReachable();
    AdsController::instance->isInternet = reachable;
    if (reachable) Med_Initialize();
}

void AdmobController::Med_Initialize() {
    Mediation().Initialize([](const std::string& error) {
        if (error.empty()) Mediation().SetRaiseEventsOnMainThread(true);
    });
}

AdRequest AdmobController::CreateAdRequest() {
    AdRequest r;
    r.keywords.push_back(Settings::GetString("adKeyword"));
    return r;
}

void AdmobController::RequestRewardedAd() {
    try {
        // The call that starts the networks gets false here and loads nothing; a later request
        // does the loading.
        if (!AdsController::instance->CheckInitialization()) return;
        if (rewardedAd) {
            // A video that can still be shown is kept, so repeated requests do not load a second
            // one over it. One that cannot is destroyed first.
            if (rewardedAd->CanShow()) return;
            rewardedAd->Destroy();
            rewardedAd = nullptr;
        }
        // The test unit overwrites the field itself, so later requests use it as well.
        if (rewardedID.empty() || AdsController::instance->testMode) rewardedID = testRewardedID;
        Ref<AdmobController> self(this);
        Mediation().LoadRewarded(rewardedID, CreateAdRequest(),
                                 [self](std::shared_ptr<RewardedVideo> ad, const std::string& error) {
                                     if (!self) return;
                                     if (ad && error.empty()) {
                                         self->rewardedAd = ad;
                                         self->RegisterReloadHandler(ad);
                                         return;
                                     }
                                     Log::Error("Rewarded ad failed to load an ad with error : " + error);
                                     self->rewardedAd = nullptr;
                                 });
    } catch (const std::exception&) {
        Log::Error("Rewarded Ad Load Issue ");
    }
}

void AdmobController::RegisterReloadHandler(const std::shared_ptr<RewardedVideo>& ad) {
    try {
        Ref<AdmobController> self(this);
        ad->onClosed = [self] {
            if (AdsController::instance) AdsController::instance->RunPendingReward();
            if (self) self->RequestRewardedAd();
        };
        // A video that failed to show is spent: held, it would keep the network
        // silent for the rest of the run. A new load replaces it.
        ad->onFailedToShow = [self, ad = std::weak_ptr<RewardedVideo>(ad)](const std::string& error) {
            // FAILD runs no reward: RewardedAdResult acts on SUCCSSEFUL alone.
            if (AdsController::instance) AdsController::instance->RewardedAdResult(AdResult::FAILD);
            if (!self) return;
            // The video owns this callback, so holding it by shared pointer would be a cycle that
            // keeps it alive; hence the weak one. The comparison spares a newer video that has
            // taken its place.
            if (auto failed = ad.lock(); failed && self->rewardedAd == failed) {
                failed->Destroy();
                self->rewardedAd = nullptr;
            }
            self->RequestRewardedAd();
        };
    } catch (const std::exception&) {
        Log::Error("Rewarded HANDLER iSSUE");
    }
}

// Asking has a side effect: with no video held it starts a load and still answers false. A held
// video that cannot show gives false without a new load.
bool AdmobController::IsRewardedAdLoaded() {
    if (rewardedAd) return rewardedAd->CanShow();
    RequestRewardedAd();
    return false;
}

// True means the show was asked for, not that it was watched; the outcome arrives through the
// handlers set in RegisterReloadHandler.
bool AdmobController::ShowRewardedAd() {
    if (!AdsController::instance->CheckInitialization() || !IsRewardedAdLoaded()) return false;
    // The reward notice is not used: the close event pays.
    rewardedAd->Show([] {});
    return true;
}

void AdmobController::Reflect(TypeBuilder<AdmobController>& t) {
    t.field("rewardedID", &AdmobController::rewardedID)
        .secret()
        .runtime("testRewardedID", &AdmobController::testRewardedID)
        .secret()
        .method("Med_Initialize", &AdmobController::Med_Initialize)
        .method("RequestRewardedAd", &AdmobController::RequestRewardedAd)
        .method("IsRewardedAdLoaded", &AdmobController::IsRewardedAdLoaded)
        .method("ShowRewardedAd", &AdmobController::ShowRewardedAd);
}

}  // namespace tc
