/*
 * Puts an AdsController and a GDPR_Manager on one object and checks that the consent form and the
 * launch run side by side. Whether the form is accepted, declined, not needed or stopped by an
 * error, the Menu must still load. Consent settings are made before MakeLaunch, so that the
 * manager's start finds them.
 */
#include "ads/GDPR_Manager.h"

#include "ads/AdsController.h"
#include "platform/services/ConsentStandIn.h"
#include "platform/services/ServiceTest.h"
#include "platform/ui/OverlayLayer.h"

namespace tc::test {
namespace {

class GDPR_ManagerTest : public ServiceTest {
protected:
    void MakeLaunch() {
        Ref<GameObject> go = GameObject::Create("Launch");
        go->AddComponent<AdsController>();
        go->AddComponent<GDPR_Manager>();
    }
};

TEST_F(GDPR_ManagerTest, TheFormShowsThreeSecondsAfterStartAndTheAdsGoOnWhateverTheAnswer) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        // Both answers run inside one test, so the fixture is renewed by hand; the first pass
        // undoes the set-up that the test framework has just done.
        TearDown();
        SetUp();
        PreferenceStore::DeleteAll();  // the data directory outlives one pass
        Settings::Set("consentRequired", true);
        MakeLaunch();
        Run(2.9);
        EXPECT_FALSE(OverlayLayer::HasFullScreenOverlay());
        Run(0.4);
        ASSERT_TRUE(OverlayLayer::HasFullScreenOverlay());
        EXPECT_FALSE(engine->hasFocus());
        EXPECT_TRUE(ConsentStandIn::Answer(accept));
        EXPECT_TRUE(engine->hasFocus());
        EXPECT_EQ(PreferenceStore::GetString("ConsentChoice"), accept ? "accepted" : "declined");
        // This brings the pass to 5.3 seconds, beyond the five-second launch, so the Menu check
        // below can hold.
        Run(2);  // the reloaded form is not shown again: consent is no longer required
        EXPECT_FALSE(OverlayLayer::HasFullScreenOverlay());
        EXPECT_FALSE(ConsentStandIn::Answer(accept));
        EXPECT_EQ(Scenes(), std::vector<std::string>{"Menu"});
    }
}

TEST_F(GDPR_ManagerTest, NothingShowsWhenConsentIsNotRequiredAndErrorsAreOnlyLogged) {
    MakeLaunch();
    Run(4);
    EXPECT_FALSE(OverlayLayer::HasFullScreenOverlay());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);

    TearDown();
    SetUp();
    Settings::Set("consentRequired", true);
    Settings::Set("consentInfoError", "Consent information could not be updated.");
    MakeLaunch();
    // Long enough for both the form's three seconds and the Menu's five.
    Run(6);
    EXPECT_FALSE(OverlayLayer::HasFullScreenOverlay());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Consent information could not be updated."));
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Menu"});
}

}  // namespace
}  // namespace tc::test
