/*
 * Plays levels through the game manager, from the first frame to a win or a failed countdown, and
 * checks how levels are chosen, loaded and reported. The tests open the scene, let a frame start
 * the level, and then follow progress by the percentage label, the current step and the counted
 * analytics events. Some set manager state by hand to reach a case directly, such as a won level
 * or a broken camera. The last test needs no scene and checks the text helpers alone.
 */
#include "level/GameManager.h"

#include <vector>

#include "level/DragItemHandler.h"
#include "level/LevelScene.h"
#include "platform/data/SceneLoader.h"
#include "level/Level_Manager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/GP_UI_Manager.h"

namespace tc {
namespace {

using nlohmann::json;

class GameManagerTest : public test::LevelScene {
protected:
    std::string Percent() const { return Gm().progressPercentageTxt->text; }
    test::TestReport& Sub(const std::string& path) const { return Get<test::TestReport>(InLevel(path)); }
    // False while there is no screen manager, so it can be polled at any time.
    bool Won() const { return GP_UI_Manager::instance && GP_UI_Manager::instance->isGameCompleted; }
    // Steps until the progress label reads `label`; the time it did, or -1.
    double RunUntilPercent(const std::string& label, double maxSeconds) {
        // The label has to match exactly. A percentage that is skipped or comes too late gives -1,
        // which is why callers assert a time above 0.
        return RunUntil([&] { return Percent() == label; }, maxSeconds);
    }
};

TEST_F(GameManagerTest, ThreeStepLevelRunsToTheWinByPointerAlone) {
    OpenGameplay();
    Frames(1);  // the screens start the level before the first frame
    ASSERT_FALSE(Gm().IsGamePlayHalted);
    EXPECT_EQ(Percent(), "0%");
    EXPECT_EQ(Gm().currentStep->name(), "Step1");
    // The slider counts steps, not percent: its maximum is the level's three steps.
    EXPECT_FLOAT_EQ(Gm().ProgressSLider->maxValue(), 3);

    // Auto step: the tray slides in with the instrument; drag it onto the target.
    Run(0.6);
    GameObject& instrument = InScene("Tray/Instrument");
    EXPECT_TRUE(Gm().trayObj->activeSelf());
    Vector3 home = instrument.transform().position();
    // The item is dropped on the target, which hides both the target and the step's placeholder.
    Drag(home, {0, 1, 0});
    EXPECT_FALSE(InLevel("Target1").activeSelf());
    EXPECT_FALSE(InLevel("Step1/Placeholder1").activeSelf());
    Run(0.3);
    EXPECT_EQ(instrument.transform().position(), home);  // flew home on release
    ASSERT_GT(RunUntilPercent("33%", 2), 0);
    EXPECT_EQ(Sub("Step1/Sub1").starts, 1);

    // Click step: a press anywhere starts it.
    ASSERT_GT(RunUntil([&] { return Gm().currentStep->name() == "Step2"; }, 1), 0);
    Frames(1);
    Tap({-2, 3, 0});
    ASSERT_GT(RunUntilPercent("66%", 2), 0);

    // Drag step: a level object dragged onto its target.
    ASSERT_GT(RunUntil([&] { return Gm().currentStep->name() == "Step3"; }, 1), 0);
    Drag({2, -1, 0}, {2, 2, 0});
    double lastCompleted = RunUntilPercent("100%", 2);
    ASSERT_GT(lastCompleted, 0);
    // The last step is done but the win is still pending: it follows about 0.7 s after the label
    // reads 100%.
    EXPECT_FALSE(Won());
    double won = RunUntil([&] { return Won(); }, 2);
    ASSERT_GT(won, 0);
    EXPECT_NEAR(won - lastCompleted, 0.7, 2 * kDt);
    EXPECT_TRUE(Gm().IsGamePlayHalted);
    EXPECT_EQ(Gm().totalTasksCompleted, 3);
    EXPECT_EQ(AnalyticsCount("Ent_S_1"), 1);
    EXPECT_EQ(AnalyticsCount("Ent_C_1"), 1);
    // A sub-step started twice could still end in a win, so the starts are counted as well.
    for (const char* s : {"Step1/Sub1", "Step2/Sub2", "Step3/Sub3"}) EXPECT_EQ(Sub(s).starts, 1) << s;
    for (auto& l : Log::Captured()) EXPECT_NE(l.level, LogLevel::Error) << l.msg;
}

TEST_F(GameManagerTest, CountdownFailsOnceAfterNinetySecondsOfUnpausedPlay) {
    OpenGameplay();
    Frames(1);
    // The first part of the 90 s. The 20 s paused below don't count, so 30 + 59.5 = 89.5 s is
    // still short of failing and the next 1.5 s passes the limit.
    Run(30);
    // A pause (time scale 0, play halted) freezes the countdown.
    Gm().IsGamePlayHalted = true;
    Time::set_timeScale(0);
    const float left = Gm().TotalTime;
    Run(20);
    EXPECT_FLOAT_EQ(Gm().TotalTime, left);
    Time::set_timeScale(1);
    Gm().IsGamePlayHalted = false;
    Run(59.5);
    EXPECT_EQ(AnalyticsCount("Ent_F_1"), 0);
    Run(1.5);
    EXPECT_EQ(AnalyticsCount("Ent_F_1"), 1);
    EXPECT_TRUE(Gm().IsGamePlayHalted);
    // Play goes on past zero to show that the failure is reported once and not on every later
    // frame.
    Run(5);
    EXPECT_EQ(AnalyticsCount("Ent_F_1"), 1);
}

TEST_F(GameManagerTest, FirstRefreshShowsOneMinuteAndJustUnderThirtySeconds) {
    OpenGameplay();
    Frames(2);
    // Just under 90 s are left, which splits into one whole minute and 29.99 s.
    EXPECT_EQ(GP_UI_Manager::instance->mins_txt->text, "01");
    EXPECT_EQ(GP_UI_Manager::instance->sec_txt->text, "30");  // 29.99 rounds to 30
}

TEST_F(GameManagerTest, AWinHaltsTheCountdownAtOnce) {
    OpenGameplay();
    Frames(1);
    GP_UI_Manager::instance->GameComplete();
    const float left = Gm().TotalTime;
    // Longer than the whole countdown, so one that was still running would have reported a
    // failure.
    Run(100);
    EXPECT_FLOAT_EQ(Gm().TotalTime, left);
    EXPECT_EQ(AnalyticsCount("Ent_F_1"), 0);
}

TEST_F(GameManagerTest, LevelIndexNineLoadsLevelTenAndReportsIt) {
    // Level indexes start at 0 while names and events start at 1: index 9 is Level10 and Ent_S_10.
    OpenGameplay(9);
    Frames(1);
    EXPECT_EQ(Gm().levelToLoad, 9);
    EXPECT_EQ(Level().name(), "Level10");
    EXPECT_EQ(AnalyticsCount("Ent_S_10"), 1);
}

TEST_F(GameManagerTest, AFailureInsideLoadLevelIsLoggedAndStopsTheRest) {
    OpenGameplay();
    // Has to be cleared before the first frame, since that frame starts the level.
    Gm().camera_main = nullptr;  // the zoom fails after the countdown was started
    Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "LoadLevel Issue (GameManager)"));
    EXPECT_FALSE(Gm().IsGamePlayHalted);
    // The label and the start event come after the zoom, so neither is reached. Play is not
    // halted, because that was settled before the failure.
    EXPECT_NE(Percent(), "0%");
    EXPECT_EQ(AnalyticsCount("Ent_S_1"), 0);
}

TEST_F(GameManagerTest, FirstPickFromTrayStepEnablesTrayAndHandTwoSecondsAfterTheStart) {
    OpenGameplay();
    Frames(1);
    EXPECT_FALSE(Gm().handParent->activeSelf());
    // 1.9 s and then 0.2 s more lie on either side of the 2 s wait.
    Run(1.9);
    EXPECT_FALSE(Gm().handParent->activeSelf());
    Run(0.2);
    EXPECT_TRUE(Gm().handParent->activeSelf());
}

TEST_F(GameManagerTest, SubStartLoadsTheNewlyChosenLevelBesideTheOldOne) {
    OpenGameplay();
    Frames(1);
    GP_UI_Manager::instance->GameComplete();
    // Stands in for what a won level leaves behind. Sub_Start has to undo it: the task count goes
    // back to 0, the loading canvas is hidden and the daily reward flag is set again.
    Gm().totalTasksCompleted = 3;
    Gm().ui_manager->loading_Canvas->SetActive(true);
    General_Manager::Instance->currentLevelNo = 9;
    General_Manager::Instance->ShowDailyRewardOnStart = false;
    // Taken before Sub_Start, because Level() gives the new level afterwards.
    Ref<GameObject> old(&Level());
    Gm().Sub_Start();
    EXPECT_EQ(Gm().levelToLoad, 9);
    EXPECT_EQ(Level().name(), "Level10");
    EXPECT_TRUE(old);  // the won level stays in the scene
    EXPECT_EQ(Gm().totalTasksCompleted, 0);
    EXPECT_FALSE(Gm().ui_manager->loading_Canvas->activeSelf());
    EXPECT_TRUE(General_Manager::Instance->ShowDailyRewardOnStart);
    Frames(1);
    // Sub_Start puts the level in place; the start event and the current step are checked only
    // after LoadLevel has run.
    Gm().LoadLevel();
    EXPECT_EQ(AnalyticsCount("Ent_S_10"), 1);
    // Both levels are in the scene now, so the step has to be a child of the new one.
    EXPECT_EQ(Gm().currentStep->gameObject().parentObject(), &Level());
}

TEST_F(GameManagerTest, TestModePlaysTheSceneLevelAndLoadsNothing) {
    const std::string dir = std::string(TC_SOURCE_DIR) + "/tests/fixtures/level/";
    json scene = SceneLoader::ParseFile(dir + "Gameplay.json", "Gameplay.json");
    json level = SceneLoader::ParseFile(dir + "Levels/10.json", "Levels/10.json");
    // Gives the "#testlevel" reference below an object to point at.
    level["id"] = "testlevel";
    scene["children"].push_back(level);
    // The parsed scene is changed through references before the template is made from it, so the
    // manager is in test mode from its start.
    for (auto& child : scene["children"])
        if (child.value("name", "") == "Controllers")
            for (auto& c : child["components"])
                if (c["type"] == "GameManager") {
                    c["isTestMode"] = true;
                    c["TestLevel"] = "#testlevel";
                }
    OpenServices(4);
    Ref<GameObject> root = Instantiate(*Template::FromJson(scene, "Gameplay.json"));
    Frames(1);
    EXPECT_EQ(Gm().current_Level.get(), Gm().TestLevel.get());
    // The level still hangs under the scene root: the one placed there is played, not a loaded
    // copy.
    EXPECT_EQ(Level().parentObject(), root.get());
    EXPECT_FALSE(Gm().IsGamePlayHalted);
    // The event number follows the index 4 given to OpenServices, plus one, although the level
    // itself comes from 10.json.
    EXPECT_EQ(AnalyticsCount("Ent_S_5"), 1);
}

TEST(GameManagerText, PercentIsTruncatedThirtyTwoBitFloat) {
    struct Case {
        int done, total;
        const char* text;
    };
    // The fraction is cut off, not rounded: 2 of 7 is 28.57 and reads 28%, 3 of 7 is 42.86 and
    // reads 42%. A total of 0 reads 0% whatever is done.
    for (Case c : std::vector<Case>{{0, 3, "0%"}, {1, 3, "33%"}, {2, 3, "66%"}, {3, 3, "100%"}, {2, 7, "28%"},
                                    {3, 7, "42%"}, {7, 7, "100%"}, {1, 0, "0%"}})
        EXPECT_EQ(GameManager::PercentText(c.done, c.total), c.text) << c.done << "/" << c.total;
    // The path takes the index plus one, so index 0 gives Levels/1.
    EXPECT_EQ(GameManager::LevelPath(0), "Levels/1");
    EXPECT_EQ(GameManager::LevelPath(9), "Levels/10");
}

}  // namespace
}  // namespace tc
