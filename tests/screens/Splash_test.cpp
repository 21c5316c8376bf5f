#include "screens/Splash.h"

#include "screens/ScreensScene.h"

namespace tc {
namespace {

class SplashTest : public test::ScreensScene {
protected:
    // The launch scene as the app starts it: the services, then the splash.
    void Launch() {
        Instantiate(Resources::Load("Services"));
        engine->LoadSceneNow(0);
    }
};

TEST_F(SplashTest, TheMenuReplacesTheLaunchSceneAfterTheSetDelay) {
    Launch();
    ASSERT_EQ(ActiveScene(), 0);
    Splash* splash = engine->FindObjectOfType<Splash>();
    ASSERT_NE(splash, nullptr);
    const double menu = RunUntil([] { return ActiveScene() == 1; }, 2);
    ASSERT_GT(menu, 0);
    // The load starts at 1 s and completes at the end of the frame after the request.
    EXPECT_NEAR(menu, 1, 3 * kDt);
    Frames(1);
    EXPECT_TRUE(General_Manager::Instance);  // kept across the load
    EXPECT_TRUE(MenuUI_Manager::instance);
}

TEST_F(SplashTest, GameTimeHoldsTheSplash) {
    Launch();
    Time::set_timeScale(0);
    Run(3);
    EXPECT_EQ(ActiveScene(), 0);
    Time::set_timeScale(1);
    EXPECT_GT(RunUntil([] { return ActiveScene() == 1; }, 2), 0);
}

}  // namespace
}  // namespace tc
