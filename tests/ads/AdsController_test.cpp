/*
 * Drives an AdsController and its AdmobController against simulated networks, on time that Run
 * advances, and checks the launch, reward payment, focus, sound and the hiding of ad ids. MakeAds
 * builds the pair, and ReadyAds also runs it past the launch for tests that need a video at hand.
 * Conditions that shape the launch, such as reachability or fill, are set before the first Run.
 * Callbacks that count show whether a reward was paid, and how often.
 */
#include "ads/AdsController.h"

#include "ads/AdmobController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/DateTime.h"
#include "platform/core/WallClock.h"
#include "platform/services/AdNetworkStandIn.h"
#include "platform/services/ServiceTest.h"
#include "platform/ui/OverlayLayer.h"

namespace tc::test {
namespace {

// Records the focus changes every live component is sent.
class FocusProbe : public Component {
public:
    std::vector<bool> changes;
    void OnFocusChanged(bool hasFocus) override { changes.push_back(hasFocus); }
    // A member callback, so that a reward can be bound to an object that is destroyed before the
    // payment.
    void Reward() { ++rewards; }
    static inline int rewards = 0;  // outlives the probe
    static void Reflect(TypeBuilder<FocusProbe>& t) {}
};

class AdsControllerTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        Registry::AddComponent<FocusProbe>("FocusProbe");
        Ref<GameObject> go = GameObject::Create("Probe");
        KeepAcrossLoads(*go);  // outlives the launch scene
        probe = go->AddComponent<FocusProbe>();
    }

    // The launch scene's controller with its adapter, as the scene places them.
    AdsController& MakeAds() {
        Ref<GameObject> go = GameObject::Create("Ads");
        auto* admob = go->AddComponent<AdmobController>();
        auto* ads = go->AddComponent<AdsController>();
        // The adapter is linked by hand before any Run, so the controller has it from its first
        // frame.
        ads->admobController = Ref<AdmobController>(admob);
        ads->URV_PlacementID = "Rewarded";
        return *ads;
    }
    // Online, past the launch and the first load: a video is held.
    AdsController& ReadyAds() {
        AdsController& ads = MakeAds();
        Run(6);
        return ads;
    }
    // The counter is captured by reference, so it must outlive any callback that may still run.
    AdsController::OnAdSuccess Count(int& n) {
        return [&n] { ++n; };
    }

    FocusProbe* probe = nullptr;
};

TEST_F(AdsControllerTest, OnlineLaunchStartsBothNetworksAndReachesTheMenuAfterFiveSeconds) {
    AdsController& ads = MakeAds();
    // Stops at 4.9 and 5.1 seconds bracket the launch time: no scene at the first, the Menu at the
    // second.
    Run(4.9);
    EXPECT_TRUE(Scenes().empty());
    EXPECT_TRUE(ads.isAdInitialized);
    EXPECT_EQ(CountAd("video", "init"), 1);
    EXPECT_EQ(CountAd("mediation", "init"), 1);
    Run(0.2);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Menu"});
    EXPECT_TRUE(AdsController::instance);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PreferenceStore::GetInt("newUser", -1), 1);
    EXPECT_EQ(PreferenceStore::GetInt("DailyReward", -1), 0);
    Run(2);
    EXPECT_TRUE(ads.admobController->rewardedAd && ads.admobController->rewardedAd->CanShow());
    EXPECT_GE(CountAd("video", "loaded"), 1);
}

TEST_F(AdsControllerTest, OfflineLaunchReachesTheMenuAfterFourSecondsWithoutNetworks) {
    // Set before the controller exists, so its launch already finds the device offline.
    DeviceBridge::SetReachable(false);
    AdsController& ads = MakeAds();
    Run(3.9);
    EXPECT_TRUE(Scenes().empty());
    Run(0.2);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Menu"});
    EXPECT_FALSE(ads.isAdInitialized);
    EXPECT_TRUE(Trace::EventsOf("ad").empty());
}

TEST_F(AdsControllerTest, OfflineRewardRunsAtOnceAndTheFirstOnlineRequestStartsTheNetworks) {
    DeviceBridge::SetReachable(false);
    AdsController& ads = MakeAds();
    Run(1);
    int paid = 0;
    // The answer is false because no ad is shown, yet the reward has been paid by the time the
    // call returns.
    EXPECT_FALSE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, Count(paid)));
    EXPECT_EQ(paid, 1);
    DeviceBridge::SetReachable(true);
    // Back online, this request starts the networks but has no video to show, so it too answers
    // false and pays at once.
    EXPECT_FALSE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, Count(paid)));
    EXPECT_EQ(paid, 2);
    EXPECT_TRUE(ads.isAdInitialized);
    // An empty slot means that the reward just paid cannot be paid again by a later close.
    EXPECT_FALSE(ads.onAdSuccess);
    EXPECT_EQ(CountAd("mediation", "init"), 1);
}

TEST_F(AdsControllerTest, WithoutFillTheRewardWaitsAndOnlyTheLaterOneEverRuns) {
    AdNetworkStandIn::SetFill(false);
    AdsController& ads = MakeAds();
    Run(6);
    int first = 0, second = 0;
    // Unlike the offline case, a running network without a video leaves the reward unpaid and
    // holds the callback.
    EXPECT_FALSE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, Count(first)));
    EXPECT_TRUE(ads.onAdSuccess);
    Run(1.5);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Rewarded ad failed to load an ad with error : No fill."));
    AdNetworkStandIn::SetFill(true);
    EXPECT_FALSE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, Count(second)));  // starts a load
    Run(1.5);
    EXPECT_TRUE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, Count(second)));
    Run(6);
    // The slot holds one callback: the later request replaced the first, and passing the second
    // twice still pays it once.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsControllerTest, AVideoClosedEarlyStillPaysAndTakesFocusAndSoundWhileItShows) {
    AdsController& ads = ReadyAds();
    int paid = 0;
    ASSERT_TRUE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, Count(paid)));
    EXPECT_TRUE(OverlayLayer::HasFullScreenOverlay());
    EXPECT_TRUE(AudioListener::pause());
    // The list checks order as well as values: one loss when the video opens, then one gain when
    // it closes.
    EXPECT_EQ(probe->changes, std::vector<bool>{false});
    Run(1);
    EXPECT_TRUE(AdNetworkStandIn::CloseShowingVideo());
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(probe->changes, (std::vector<bool>{false, true}));
    // The call answers true only while a video is showing, so a second close finds nothing.
    EXPECT_FALSE(AdNetworkStandIn::CloseShowingVideo());
    // The payment came from the close alone, with no completion event behind it.
    EXPECT_EQ(CountAd("mediation", "complete"), 0);
    Run(1.5);  // the used video is replaced
    EXPECT_TRUE(ads.admobController->rewardedAd->CanShow());
}

TEST_F(AdsControllerTest, AVideoPlayedToItsEndClosesItselfAndPays) {
    AdsController& ads = ReadyAds();
    int paid = 0;
    ASSERT_TRUE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, Count(paid)));
    // The video plays for five seconds: at 4.9 nothing is paid, at 5.1 it has closed and paid.
    Run(4.9);
    EXPECT_EQ(paid, 0);
    Run(0.2);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(OverlayLayer::HasFullScreenOverlay());
    EXPECT_EQ(CountAd("mediation", "complete"), 1);
}

TEST_F(AdsControllerTest, VideoNetworkShowsPaySkippedOrNotAndAFailedShowKeepsTheReward) {
    AdsController& ads = ReadyAds();
    int paid = 0;
    // For this network true means that a show was requested; the second request below also answers
    // true although its show fails.
    EXPECT_TRUE(ads.ShowAd(AdNetwork::VIDEO, AdType::REWARDED, Count(paid)));
    Run(0.5);
    EXPECT_TRUE(AdNetworkStandIn::CloseShowingVideo());  // skipped
    EXPECT_EQ(paid, 1);
    // Asked again before the reload has finished: the show fails, the reward stays.
    EXPECT_TRUE(ads.ShowAd(AdNetwork::VIDEO, AdType::REWARDED, Count(paid)));
    Run(0.1);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(ads.onAdSuccess);
    Run(1.5);
    EXPECT_TRUE(ads.ShowAd(AdNetwork::VIDEO, AdType::REWARDED, Count(paid)));
    Run(5.1);
    // Two and not three: the callback kept from the failed show was replaced by the one passed
    // with the last request.
    EXPECT_EQ(paid, 2);
}

// A failed show of the mediation network's video releases it and loads a new one,
// so the network keeps serving for the rest of the run.
TEST_F(AdsControllerTest, AFailedMediationShowIsFollowedByANewLoadAndALaterShowPays) {
    AdsController& ads = ReadyAds();
    // The launch has loaded a video already, so the new load is counted from here and not from
    // zero.
    const int loadsBefore = CountAd("mediation", "load");
    Settings::Set("adShowFails", true);
    int paid = 0;
    EXPECT_TRUE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, Count(paid)));
    Run(0.1);
    EXPECT_EQ(CountAd("mediation", "failed"), 1);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(ads.onAdSuccess);  // the reward waits
    EXPECT_EQ(CountAd("mediation", "load"), loadsBefore + 1);
    // Failure is switched off before the replacement is shown; loading itself went on while it was
    // set.
    Settings::Set("adShowFails", false);
    Run(1.5);
    ASSERT_TRUE(ads.admobController->rewardedAd);
    EXPECT_TRUE(ads.admobController->rewardedAd->CanShow());
    EXPECT_TRUE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, Count(paid)));
    Run(5.2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(CountAd("mediation", "complete"), 1);
}

TEST_F(AdsControllerTest, OtherKindsAnswerFalseShowNothingAndLeaveTheSlotAsTheOverloadSays) {
    AdsController& ads = ReadyAds();
    int kept = 0, other = 0;
    for (AdType kind : {AdType::BANNER, AdType::INTERSTITIAL, AdType::LargeBanner}) {
        // Refilled on each pass, because the call with a callback replaces this one and
        // RunPendingReward then runs what is held.
        ads.onAdSuccess = Count(kept);
        EXPECT_FALSE(ads.ShowAd(kind, 0));
        EXPECT_FALSE(ads.ShowAd(AdNetwork::ADMOB, kind));
        EXPECT_FALSE(ads.ShowAd(AdNetwork::VIDEO, kind));
        // The three calls without a callback must leave the slot as it was.
        EXPECT_TRUE(ads.onAdSuccess);
        EXPECT_FALSE(ads.ShowAd(AdNetwork::ADMOB, kind, Count(other)));
        // Had the call above not replaced the callback, this would raise kept and not other.
        ads.RunPendingReward();
    }
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(other, 3);  // each stored callback was the one just passed
    EXPECT_FALSE(OverlayLayer::HasFullScreenOverlay());
    EXPECT_EQ(CountAd("mediation", "show"), 0);
}

TEST_F(AdsControllerTest, ARewardWhoseTargetIsGoneIsDroppedNotCalled) {
    AdsController& ads = ReadyAds();
    // The counter is static and keeps its value between tests, so it starts from zero here.
    FocusProbe::rewards = 0;
    ASSERT_TRUE(ads.ShowAd(AdNetwork::ADMOB, AdType::REWARDED, AdsController::OnAdSuccess(probe, &FocusProbe::Reward)));
    // The target goes while the video is still showing, so the reward is already stored when its
    // object disappears.
    Destroy(&probe->gameObject());
    Run(0.1);
    EXPECT_TRUE(AdNetworkStandIn::CloseShowingVideo());
    EXPECT_EQ(FocusProbe::rewards, 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "pending ad reward was dropped"));
}

TEST_F(AdsControllerTest, ASecondControllerRemovesItselfAndTheMenuLoadsOnce) {
    AdsController& first = MakeAds();
    Run(5.5);
    engine->LoadSceneNow(0);
    MakeAds();
    // Six seconds would be enough for a second launch to load the Menu again; the scene list shows
    // that it did not.
    Run(6);
    EXPECT_EQ(AdsController::instance.get(), &first);
    EXPECT_EQ(engine->FindObjectsOfType<AdsController>().size(), 1u);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Menu", "Launch"}));
}

TEST_F(AdsControllerTest, TestModeSwitchesTheAdapterToTheTestUnitForTheRun) {
    Settings::Set("testRewardedId", "test-unit");
    AdsController& ads = MakeAds();
    ads.testMode = true;
    // A different id is set first, so that the change to the test unit can be seen.
    ads.admobController->rewardedID = "production-unit";
    Run(6);
    EXPECT_EQ(ads.admobController->rewardedID, "test-unit");
    // The loaded ad must carry the test unit too; changing only the adapter's field would not show
    // that it was used for loading.
    EXPECT_EQ(ads.admobController->rewardedAd->unit(), "test-unit");
}

// Automation and diagnostics read fields through FieldToJson; ad ids never reach a trace.
TEST_F(AdsControllerTest, AdIdsAreSecretsToOutsideReaders) {
    AdsController& ads = MakeAds();
    ads.videoNetGameID = "5550001";
    ads.URV_PlacementID = "Rewarded_Android";
    ads.admobController->rewardedID = "ca-app-pub-1/2";
    struct Case {
        Component* owner;
        const char* field;
        nlohmann::json value;
    };
    // The testMode row is the control: an ordinary field still comes out with its real value, so
    // the placeholder is specific to the ids.
    for (const Case& c : {Case{&ads, "videoNetGameID", kSecretPlaceholder}, Case{&ads, "URV_PlacementID", kSecretPlaceholder},
                          Case{ads.admobController.get(), "rewardedID", kSecretPlaceholder},
                          Case{ads.admobController.get(), "testRewardedID", kSecretPlaceholder},
                          Case{&ads, "testMode", ads.testMode}}) {
        SCOPED_TRACE(c.field);
        const FieldInfo* f = c.owner->type().FindField(c.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(FieldToJson(*f, *c.owner), c.value);
    }
    EXPECT_EQ(ads.admobController->rewardedID, "ca-app-pub-1/2") << "the game itself still reads the value";
}

TEST_F(AdsControllerTest, FirstRunCalendarKeysAreTheDaysOfTheMomentThreeMinutesOnward) {
    // Three minutes after 23:58 on 30 December is 00:01 on the 31st, so nextDay0 is 31, nextDay1
    // crosses into the new year as 01, and nextDay6 is 06.
    WallClock::UseSimulated(DateTime(2026, 12, 30, 23, 58, 0, 60));
    MakeAds();
    Run(0.6);
    // The host clock returns before the checks, so simulated time does not carry over into later
    // tests.
    WallClock::UseHost();
    EXPECT_EQ(PreferenceStore::GetInt("newUser"), 1);
    EXPECT_EQ(PreferenceStore::GetString("nextDay0"), "31");
    EXPECT_EQ(PreferenceStore::GetString("nextDay1"), "01");
    EXPECT_EQ(PreferenceStore::GetString("nextDay6"), "06");
}

}  // namespace
}  // namespace tc::test
