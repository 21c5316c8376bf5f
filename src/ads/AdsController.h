#pragma once
// The single entry point through which the game asks for ads. It lives for the
// whole run (kept across scene loads; a later duplicate destroys its own object),
// starts both ad networks and leads from the launch scene to the menu. Only
// rewarded videos are ever shown: banner and interstitial requests answer false.
//
// One pending reward at a time: a request with a callback replaces the one held.
// It runs when the video closes (or completes, on the video network), or at once
// while the networks are not ready. A callback made with a target component is
// dropped, with a warning, when that component is gone by then:
//
//   AdsController::instance->ShowAd(AdNetwork::ADMOB, AdType::REWARDED,
//                                   AdsController::OnAdSuccess(this, &ShopManager::GiveReward));
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/PerEngine.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/services/RewardedVideo.h"

namespace tc {

enum class AdType { BANNER = 0, INTERSTITIAL = 1, REWARDED = 2, LargeBanner = 3 };
inline const EnumNames<AdType>& NamesOf(AdType) {
    static const EnumNames<AdType> n{"AdType", {
        {"BANNER", AdType::BANNER}, {"INTERSTITIAL", AdType::INTERSTITIAL}, {"REWARDED", AdType::REWARDED},
        {"LargeBanner", AdType::LargeBanner}
    }};
    return n;
}
enum class AdNetwork { VIDEO = 0, ADMOB = 1 };
inline const EnumNames<AdNetwork>& NamesOf(AdNetwork) {
    static const EnumNames<AdNetwork> n{"AdNetwork", {{"VIDEO", AdNetwork::VIDEO}, {"ADMOB", AdNetwork::ADMOB}}};
    return n;
}
enum class AdResult { SUCCSSEFUL = 0, FAILD = 1 };
inline const EnumNames<AdResult>& NamesOf(AdResult) {
    static const EnumNames<AdResult> n{"AdResult", {{"SUCCSSEFUL", AdResult::SUCCSSEFUL}, {"FAILD", AdResult::FAILD}}};
    return n;
}

class AdmobController;

class AdsController : public Component {
public:
    class OnAdSuccess {
    public:
        OnAdSuccess() = default;
        OnAdSuccess(std::nullptr_t) {}
        template <class F, class = std::enable_if_t<std::is_invocable_v<F&> && !std::is_same_v<std::decay_t<F>, OnAdSuccess> &&
                                                    !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
        OnAdSuccess(F fn) : fn_(std::move(fn)) {}
        // Runs target->method only while the target is alive.
        template <class T>
        OnAdSuccess(T* target, void (T::*method)()) : target_(target), targeted_(true) {
            Ref<T> ref(target);
            fn_ = [ref, method] { (ref.get()->*method)(); };
        }
        explicit operator bool() const { return static_cast<bool>(fn_); }
        // False (and a warning) when its target was destroyed.
        bool Run() const;

    private:
        std::function<void()> fn_;
        Ref<Object> target_;
        bool targeted_ = false;
    };

    static PerEngine<Ref<AdsController>> instance;

    OnAdSuccess onAdSuccess;  // the one pending reward
    bool testMode = false;
    Ref<AdmobController> admobController;  // none: the video network alone
    bool isInternet = false;
    bool isAdInitialized = false;
    std::string videoNetGameID;
    std::string URV_PlacementID;
    bool onceAppOpen = false;

    bool ShowAd(AdNetwork adNetwork, AdType adType, OnAdSuccess successCallBack);
    bool ShowAd(AdType adType, int bannerPositionIndex);
    bool ShowAd(AdNetwork adNetwork, AdType adType);
    bool ShowVideoNetRewarded();
    void HideBanner();

    bool IsInternetConnection();
    bool CheckInitialization();
    void DoAdsInitialization();
    void LoadAd(std::string _adUnitId);
    bool IsAdmobrewardLoaded();
    void RewardedAdResult(AdResult adResult);
    void loadSceen();
    void DailyRewardSts();
    // Runs the pending reward, if any, and empties the slot.
    void RunPendingReward();

    // Listener of the video ad network.
    void OnInitializationComplete();
    void OnInitializationFailed(const std::string& error, const std::string& message);
    void OnVideoNetAdLoaded(const std::string& placementId);
    void OnVideoNetFailedToLoad(const std::string& placementId, const std::string& error, const std::string& message);
    void OnVideoNetShowFailure(const std::string& placementId, const std::string& error, const std::string& message);
    void OnVideoNetShowStart(const std::string& placementId);
    void OnVideoNetShowClick(const std::string& placementId);
    void OnVideoNetShowComplete(const std::string& placementId, ShowCompletion state);

    void OnCreate() override;
    void OnFirstFrame() override;
    static void Reflect(TypeBuilder<AdsController>& t);

private:
    bool AdmobShowAd(AdType adType, int bannerPositionIndex);
    bool VideoNetShowAd(AdType adType);
    Routine Launch();
    Routine WaitLoding();
};

}  // namespace tc
