/*
 * Chooses the network that shows a rewarded video and holds the single reward owed for it. ShowAd
 * parks the caller's callback in onAdSuccess; RunPendingReward takes it out and runs it when
 * AdmobController reports a close or the video network reports a completed show. On the video
 * network, a successful start loads the first placement, and each failed or completed show loads
 * it again. At launch the same component starts the networks and, after a delay, loads the "Menu"
 * scene.
 */
#include "ads/AdsController.h"

#include "ads/AdmobController.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/AdNetworkStandIn.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/Settings.h"

namespace tc {

namespace {
AdNetworkStandIn& VideoNetwork() { return AdNetworkStandIn::Get(AdNetworkStandIn::Network::Video); }
}  // namespace

PerEngine<Ref<AdsController>> AdsController::instance;

// Returns whether the callback really ran. A callback without a target runs unconditionally; one
// whose target has been destroyed is dropped, since it would act on an object that is gone.
bool AdsController::OnAdSuccess::Run() const {
    if (!fn_) return false;
    if (targeted_ && !target_) {
        Log::Warning("AdsController: a pending ad reward was dropped, its target is gone");
        return false;
    }
    fn_();
    return true;
}

void AdsController::OnCreate() {
    // A second copy destroys its object and leaves before touching the instance or the
    // preferences, so the first one keeps its state.
    if (instance && instance.get() != this) {
        Destroy(&gameObject());
        return;
    }
    instance = Ref<AdsController>(this);
    if (!gameObject().parentObject()) KeepAcrossLoads(gameObject());
    // Zero means the daily reward days have not been written yet: Launch tests it and
    // DailyRewardSts sets it to 1.
    if (!PreferenceStore::HasKey("newUser")) PreferenceStore::SetInt("newUser", 0);
    // Ids left empty in the scene come from the deployment's settings.
    if (videoNetGameID.empty()) videoNetGameID = Settings::GetString("videoNetGameId");
    if (URV_PlacementID.empty()) URV_PlacementID = Settings::GetString("rewardedPlacementId");
}

void AdsController::OnFirstFrame() { StartRoutine(Launch(), "Launch"); }

// Waits here add to the 3 s in WaitLoding: with a network "Menu" is loaded about 2 + 3 = 5 s after
// the start, without one after about 1 + 3 = 4 s.
Routine AdsController::Launch() {
    if (PreferenceStore::GetInt("newUser") == 0) CallLater("DailyRewardSts", 0.5f);
    PreferenceStore::SetInt("DailyReward", 0);
    if (IsInternetConnection()) {
        DoAdsInitialization();
        co_await WaitForSeconds(2);
        loadSceen();
        // DoAdsInitialization has already set isAdInitialized, so CheckInitialization lets this
        // request through as long as the network is still reachable.
        if (admobController) admobController->RequestRewardedAd();
    } else {
        isAdInitialized = false;
        co_await WaitForSeconds(1);
        loadSceen();
    }
}

Routine AdsController::WaitLoding() {
    co_await WaitForSeconds(3);
    SceneManager::LoadScene("Menu");
}

void AdsController::loadSceen() {
    // The flag makes this a one-time step: a second call queues no further load of "Menu".
    if (onceAppOpen) return;
    StartRoutine(WaitLoding(), "WaitLoding");
    onceAppOpen = true;
}

bool AdsController::IsInternetConnection() {
    isInternet = DeviceBridge::IsNetworkReachable();
    return isInternet;
}

// Reachability is asked afresh on each call. The first call with a network and no start so far
// begins both networks and returns false; the next one returns true, even if the networks have not
// answered yet.
bool AdsController::CheckInitialization() {
    if (!IsInternetConnection()) return false;
    if (isAdInitialized) return true;
    if (admobController) admobController->Med_Initialize();
    DoAdsInitialization();
    return false;
}

void AdsController::DoAdsInitialization() {
    // Set before the network answers, so it records that a start was attempted, not that it
    // succeeded. Nothing in the callback clears it on an error.
    isAdInitialized = true;
    try {
        Ref<AdsController> self(this);
        VideoNetwork().Initialize(
            [self](const std::string& error) {
                if (!self) return;
                if (error.empty())
                    self->OnInitializationComplete();
                else
                    self->OnInitializationFailed("INTERNAL_ERROR", error);
            },
            testMode);
    } catch (const std::exception&) {
        Log::Error("Admob Cannot Initialize");
    }
}

void AdsController::LoadAd(std::string _adUnitId) {
    Ref<AdsController> self(this);
    VideoNetwork().LoadPlacement(std::move(_adUnitId), [self](const std::string& placement, const std::string& error) {
        if (!self) return;
        if (error.empty())
            self->OnVideoNetAdLoaded(placement);
        else
            self->OnVideoNetFailedToLoad(placement, "NO_FILL", error);
    });
}

// A callback still pending from an earlier call is replaced without being run. If the networks are
// not ready, as when offline, the new reward is paid at once and the result is false, so a caller
// must not pay again on false. Otherwise the reward waits for the end of the show.
bool AdsController::ShowAd(AdNetwork adNetwork, AdType adType, OnAdSuccess successCallBack) {
    const bool ready = CheckInitialization();
    onAdSuccess = nullptr;
    onAdSuccess = std::move(successCallBack);
    if (ready) {
        if (adNetwork == AdNetwork::VIDEO) return VideoNetShowAd(adType);
        if (adNetwork == AdNetwork::ADMOB) return AdmobShowAd(adType, 0);
        return false;
    }
    RunPendingReward();
    return false;
}

bool AdsController::ShowAd(AdType adType, int bannerPositionIndex) { return AdmobShowAd(adType, bannerPositionIndex); }

// Takes no callback and leaves onAdSuccess as it is. CheckInitialization is not called here; on
// the ADMOB path ShowRewardedAd does that itself.
bool AdsController::ShowAd(AdNetwork adNetwork, AdType adType) {
    if (adNetwork == AdNetwork::VIDEO) return VideoNetShowAd(adType);
    if (adNetwork == AdNetwork::ADMOB) return AdmobShowAd(adType, 0);
    return false;
}

// Banners, large banners and interstitials are never requested from a network.
bool AdsController::AdmobShowAd(AdType adType, int bannerPositionIndex) {
    if (adType == AdType::REWARDED) return admobController && admobController->ShowRewardedAd();
    return false;
}

// True means only that the show was requested; success or failure comes later through the
// listener.
bool AdsController::VideoNetShowAd(AdType adType) {
    if (adType != AdType::REWARDED) return false;
    ShowVideoNetRewarded();
    return true;
}

// Asked without checking that the placement has loaded: the network then reports
// a show failure, which loads it again.
bool AdsController::ShowVideoNetRewarded() {
    Ref<AdsController> self(this);
    AdNetworkStandIn::ShowListener l;
    l.onFailure = [self](const std::string& p, const std::string& error) {
        if (self) self->OnVideoNetShowFailure(p, "NOT_READY", error);
    };
    l.onStart = [self](const std::string& p) {
        if (self) self->OnVideoNetShowStart(p);
    };
    l.onComplete = [self](const std::string& p, ShowCompletion state) {
        if (self) self->OnVideoNetShowComplete(p, state);
    };
    VideoNetwork().ShowPlacement(URV_PlacementID, std::move(l));
    return true;
}

// No banner is ever created, so there is none to hide.
void AdsController::HideBanner() {}

// More than a query: it can start the networks, or a load when AdmobController holds no video, and
// answers false in both cases.
bool AdsController::IsAdmobrewardLoaded() {
    if (!CheckInitialization()) return false;
    return admobController && admobController->IsRewardedAdLoaded();
}

void AdsController::RunPendingReward() {
    if (!onAdSuccess) return;
    // The reward is moved out and the field cleared before it runs. A callback that calls ShowAd
    // can then park a new reward without losing it, and a second report for the same show finds
    // nothing to pay.
    OnAdSuccess reward = std::move(onAdSuccess);
    onAdSuccess = nullptr;
    reward.Run();
}

void AdsController::RewardedAdResult(AdResult adResult) {
    if (adResult == AdResult::SUCCSSEFUL) RunPendingReward();
}

void AdsController::DailyRewardSts() {
    PreferenceStore::SetInt("newUser", 1);
    // Days of the month are stored as two digits, counted from three minutes ahead. Run on 30
    // January at 23:58, the base is 31 January 00:01, so nextDay0 is "31", nextDay1 is "01" and
    // nextDay6 is "06".
    const DateTime base = DateTime::Now().AddSeconds(180);
    for (int day = 1; day <= 6; ++day)
        PreferenceStore::SetString("nextDay" + std::to_string(day), base.AddDays(day).ToString("dd"));
    PreferenceStore::SetString("nextDay0", base.ToString("dd"));
}

void AdsController::OnInitializationComplete() { LoadAd(URV_PlacementID); }
void AdsController::OnInitializationFailed(const std::string& error, const std::string& message) {}
void AdsController::OnVideoNetAdLoaded(const std::string& placementId) {}
void AdsController::OnVideoNetFailedToLoad(const std::string& placementId, const std::string& error,
                                           const std::string& message) {}
// A failed show pays nothing and only loads the placement again for the next attempt.
void AdsController::OnVideoNetShowFailure(const std::string& placementId, const std::string& error,
                                          const std::string& message) {
    LoadAd(placementId);
}
void AdsController::OnVideoNetShowStart(const std::string& placementId) {}
void AdsController::OnVideoNetShowClick(const std::string& placementId) {}

// A skipped show pays too: the reward follows the end of the show, whatever its state.
void AdsController::OnVideoNetShowComplete(const std::string& placementId, ShowCompletion state) {
    // Does nothing when no callback is pending, for example after a show started directly by
    // ShowVideoNetRewarded.
    RunPendingReward();
    LoadAd(placementId);
}

// Launch schedules DailyRewardSts by its name as text, so that string and the name registered here
// have to stay the same.
void AdsController::Reflect(TypeBuilder<AdsController>& t) {
    t.field("testMode", &AdsController::testMode)
        .field("admobController", &AdsController::admobController)
        .field("videoNetGameID", &AdsController::videoNetGameID)
        .secret()
        .field("URV_PlacementID", &AdsController::URV_PlacementID)
        .secret()
        .runtime("isInternet", &AdsController::isInternet)
        .runtime("isAdInitialized", &AdsController::isAdInitialized)
        .runtime("onceAppOpen", &AdsController::onceAppOpen)
        .method("HideBanner", &AdsController::HideBanner)
        .method("DailyRewardSts", &AdsController::DailyRewardSts)
        .method("loadSceen", &AdsController::loadSceen)
        .method("DoAdsInitialization", &AdsController::DoAdsInitialization)
        .method("LoadAd", &AdsController::LoadAd)
        .method("IsAdmobrewardLoaded", &AdsController::IsAdmobrewardLoaded)
        .method("ShowVideoNetRewarded", &AdsController::ShowVideoNetRewarded)
        .method("RewardedAdResult", &AdsController::RewardedAdResult)
        .method("OnInitializationComplete", &AdsController::OnInitializationComplete);
}

}  // namespace tc
