/*
 * Drives the in-level screens through scene loads, where index 1 is the menu and 2 the gameplay
 * scene. Play brings a level up, the test calls a button's method on Ui(), and RunUntil gives the
 * moment the expected panel or scene appears, to be compared with the moment of the press.
 * Progress and the request to open the level selection travel in Data(), which outlives the scene
 * change. Levels count from zero in code but from one in level names and analytics events.
 */
#include "screens/GP_UI_Manager.h"

#include <vector>

#include "level/Level_Manager.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LevelSelection_Manager.h"
#include "screens/ScreensScene.h"

namespace tc {
namespace {

class GP_UI_ManagerTest : public test::ScreensScene {
protected:
    // The gameplay scene with level `index` (zero-based), playing.
    void Play(int index = 0) {
        // Services are started once; a second Play in the same test keeps them and loads the scene
        // afresh.
        if (!General_Manager::Instance) StartServices();
        Data().currentLevelNo = index;
        engine->LoadSceneNow(2);
        Frames(1);
        // A failed ASSERT here leaves only Play, not the test that called it.
        ASSERT_FALSE(Gm().IsGamePlayHalted);
    }
    static bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
    bool StarsRestarted() const {
        // No stars at all would also give true; the completion test first expects false, which
        // rules that out.
        for (auto& s : Ui().StarAnims)
            if (!s->tween().IsActive()) return false;
        return true;
    }
    // Callers take a result that is not above zero as a timeout.
    double RunUntilScene(int index, double maxSeconds) {
        return RunUntil([&] { return ActiveScene() == index; }, maxSeconds);
    }
};

TEST_F(GP_UI_ManagerTest, CompletionShowsThePanelAfterTwoSecondsAndTheStarsAfterThree) {
    Play();
    const double won = Now();
    Ui().GameComplete();
    EXPECT_TRUE(Gm().IsGamePlayHalted);
    EXPECT_FALSE(Gm().trayObj->activeSelf());
    EXPECT_TRUE(Ui().Fade_Img->gameObject().activeSelf());

    const double panel = RunUntil([&] { return Shown(Ui().complete_Canvas); }, 3);
    EXPECT_NEAR(panel - won, 2, 2 * kDt);
    EXPECT_FALSE(Shown(Ui().gamePlay_Canvas));
    EXPECT_FALSE(Level().activeSelf());
    EXPECT_FALSE(StarsRestarted());
    const double stars = RunUntil([&] { return StarsRestarted(); }, 2);
    EXPECT_NEAR(stars - won, 3, 2 * kDt);
    EXPECT_EQ(AnalyticsCount("Ent_C_1"), 1);
    EXPECT_EQ(Data().SaveData.totalCoins, 120);  // a level pays no coins
}

TEST_F(GP_UI_ManagerTest, OnlyTheLastOpenLevelRaisesLevelsUnlocked) {
    struct Case {
        int level, unlocked, total, after;
    };
    // The count rises when level + 1 equals it: 0 + 1 = 1 gives 2, and 2 + 1 = 3 gives 4 although
    // there are 3 levels. For level 0 with 3 unlocked, or level 2 with 4, the sum falls short and
    // nothing changes.
    const std::vector<Case> cases{
        {0, 1, 3, 2},  // the last open level
        {0, 3, 3, 3},  // a replay of an earlier level
        {2, 3, 3, 4},  // the last level of the game: totalLevels + 1
        {2, 4, 3, 4},  // the last level replayed after the end
    };
    Play();
    // Both ways out of a level follow the same rule. No time runs in the loop, so delayed panels
    // and scene changes do not come between the cases.
    for (bool skip : {false, true}) {
        for (const Case& c : cases) {
            Data().currentLevelNo = c.level;
            Data().SaveData.levelsUnlocked = c.unlocked;
            Data().SaveData.totalLevels = c.total;
            skip ? Ui().Skip() : Ui().GameComplete();
            EXPECT_EQ(Data().SaveData.levelsUnlocked, c.after)
                << (skip ? "skip" : "complete") << " level " << c.level << " with " << c.unlocked << " of " << c.total;
        }
    }
}

TEST_F(GP_UI_ManagerTest, SkipUnlocksWithoutACompletionAndOpensTheLevelSelectionInTheMenu) {
    Play();
    Ui().GameFail();
    const double skipped = Now();
    Ui().Skip();
    EXPECT_EQ(Data().SaveData.levelsUnlocked, 2);
    EXPECT_TRUE(Data().isNextPressed);
    EXPECT_TRUE(Shown(Ui().loading_Canvas));
    const double menu = RunUntilScene(1, 3);
    ASSERT_GT(menu, 0);
    EXPECT_NEAR(menu - skipped, 2, 3 * kDt);
    EXPECT_EQ(AnalyticsCount("Ent_C_1"), 0);
    EXPECT_EQ(AnalyticsCount("Ent_F_1"), 1);
    // The menu takes up isNextPressed within this frame and clears it, so the request is used
    // once.
    Frames(1);
    EXPECT_TRUE(Shown(Menu().levelSelection_Canvas));
    EXPECT_FALSE(Data().isNextPressed);
}

TEST_F(GP_UI_ManagerTest, RestartReloadsTheSameLevelTwoSecondsLaterWithOrWithoutAnAd) {
    for (int adShow : {0, 1}) {
        Play(1);
        // The scene index is 2 before and after, so a new GameManager is what shows the reload.
        GameManager* before = GameManager::Instance.get();
        const double pressed = Now();
        Ui().Restart(adShow);
        EXPECT_TRUE(Shown(Ui().loading_Canvas));
        const double reloaded = RunUntil([&] { return GameManager::Instance.get() != before; }, 3);
        ASSERT_GT(reloaded, 0) << adShow;
        EXPECT_NEAR(reloaded - pressed, 2, 3 * kDt) << adShow;
        EXPECT_EQ(ActiveScene(), 2);
        Frames(1);
        EXPECT_EQ(Level().name(), "Level2");
        EXPECT_FALSE(Gm().IsGamePlayHalted);
    }
}

TEST_F(GP_UI_ManagerTest, PauseStopsTimeAndResumeStartsIt) {
    Play();
    Ui().Paused();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Gm().IsGamePlayHalted);
    EXPECT_TRUE(Shown(Ui().pasue_Canvas));
    EXPECT_FALSE(Shown(Ui().gamePlay_Canvas));
    Run(1);  // the fade runs in real time
    EXPECT_FALSE(Ui().Fade_Img->gameObject().activeSelf());
    Ui().Resume();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Gm().IsGamePlayHalted);
    EXPECT_FALSE(Shown(Ui().pasue_Canvas));
    EXPECT_TRUE(Shown(Ui().gamePlay_Canvas));
}

TEST_F(GP_UI_ManagerTest, HomeFromThePausePanelLoadsTheMenuTwoSecondsLater) {
    Play();
    Ui().Paused();
    const double pressed = Now();
    Ui().Home();
    // Home itself has to undo the zero time scale that the pause left.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Shown(Ui().loading_Canvas));
    const double menu = RunUntilScene(1, 3);
    ASSERT_GT(menu, 0);
    EXPECT_NEAR(menu - pressed, 2, 3 * kDt);
    // Unlike Next and Skip, Home does not ask for the level selection.
    EXPECT_FALSE(Data().isNextPressed);
}

TEST_F(GP_UI_ManagerTest, NextLeavesForTheMenuWithTheLevelSelectionRequested) {
    Play();
    Ui().GameComplete();
    // Lets the panel and the stars arrive before Next is pressed.
    Run(3);
    Ui().Next();
    EXPECT_TRUE(Data().isNextPressed);
    ASSERT_GT(RunUntilScene(1, 3), 0);
    Frames(1);
    EXPECT_TRUE(Shown(Menu().levelSelection_Canvas));
}

TEST_F(GP_UI_ManagerTest, TimerLabelsShowTwoRoundedDigits) {
    struct Case {
        float min, sec;
        const char *mins, *secs;
    };
    Play();
    // Seconds are rounded first and a full 60 carries into the minutes: 59.6 gives 01:00 and 1
    // minute 59.5 gives 02:00, while 59.4 stays at 00:59.
    for (Case c : std::vector<Case>{{1, 15, "01", "15"}, {0, 5.4f, "00", "05"}, {0, 59.6f, "01", "00"}, {1, 59.5f, "02", "00"}, {0, 59.4f, "00", "59"}, {12, 0, "12", "00"}}) {
        Ui().SetTimerText(c.min, c.sec);
        EXPECT_EQ(Ui().mins_txt->text, c.mins) << c.min;
        EXPECT_EQ(Ui().sec_txt->text, c.secs) << c.sec;
    }
}

TEST_F(GP_UI_ManagerTest, StartWhileTheLevelRunsDoesNothing) {
    Play();
    // After a second the time left differs from the full time, so a restarted clock would show.
    Run(1);
    const float left = Gm().TotalTime;
    Ui().StartButton_Pressed();
    EXPECT_FLOAT_EQ(Gm().TotalTime, left);
    EXPECT_EQ(AnalyticsCount("Ent_S_1"), 1);
}

TEST_F(GP_UI_ManagerTest, FailureShowsAFreshFailPanel) {
    Play();
    Gm().IsGamePlayHalted = true;
    Ui().GameFail();
    ASSERT_TRUE(Ui().fail);
    // activeInHierarchy needs the parents active too, so the panel cannot hang under the gameplay
    // canvas, which is hidden.
    EXPECT_TRUE(Ui().fail->activeInHierarchy());
    EXPECT_EQ(Ui().fail->name(), "Fail");
    EXPECT_FALSE(Shown(Ui().gamePlay_Canvas));
    EXPECT_EQ(AnalyticsCount("Ent_F_1"), 1);
}

// The level panel inside a level: picking level 3 starts it in this scene.
TEST_F(GP_UI_ManagerTest, ALevelPickedInsideALevelStartsInTheSameScene) {
    Open(1);  // a menu controller exists in every run before a level
    Frames(1);
    // Opens the level with index 2. Completing the first level leaves the count at 3, as that is a
    // replay.
    Data().SaveData.levelsUnlocked = 3;
    engine->LoadSceneNow(2);
    Frames(1);
    Ui().GameComplete();
    Run(3);
    Ui().LevelSelect();
    EXPECT_TRUE(Menu().Gp_levelPanel);
    ASSERT_TRUE(Ui().Level_P);
    EXPECT_EQ(Ui().Level_P->sortingOrder, 5);
    EXPECT_EQ(Ui().Level_P->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_FALSE(Shown(Ui().complete_Canvas));
    EXPECT_TRUE(Shown(Ui().backBtn_Canvas));

    // Kept to show that the pick does not reload the scene: the same GameManager takes on the new
    // level.
    GameManager* gm = GameManager::Instance.get();
    auto* selection = Ui().Level_P->GetComponent<LevelSelection_Manager>();
    const double picked = Now();
    selection->LoadLevel(2);
    EXPECT_FALSE(Ui().Level_P->gameObject().activeSelf());
    EXPECT_TRUE(Shown(Ui().loading_Canvas));
    EXPECT_FALSE(Shown(Ui().backBtn_Canvas));
    const double started = RunUntil([&] { return !Gm().IsGamePlayHalted; }, 4);
    ASSERT_GT(started, 0);
    // Play begins three seconds after the pick, against two for leaving to another scene.
    EXPECT_NEAR(started - picked, 3, 3 * kDt);
    EXPECT_EQ(GameManager::Instance.get(), gm);
    EXPECT_EQ(ActiveScene(), 2);
    EXPECT_EQ(Gm().levelToLoad, 2);
    EXPECT_EQ(Level().name(), "Level3");
    EXPECT_FALSE(Shown(Ui().loading_Canvas));
    EXPECT_EQ(AnalyticsCount("Ent_S_3"), 1);

    // The panel is made once per scene.
    Canvas* panel = Ui().Level_P.get();
    Ui().LevelSelect();
    EXPECT_EQ(Ui().Level_P.get(), panel);
}

TEST_F(GP_UI_ManagerTest, TheLevelPanelsBackButtonsLeaveForTheMenu) {
    StartServices();
    for (bool fromPanel : {true, false}) {
        // The first round ends in the menu, so the gameplay scene has to be loaded again for the
        // second button.
        engine->LoadSceneNow(2);
        Frames(1);
        Ui().LevelSelect();
        // Set to 0 by hand so that each way back has to restore it.
        Time::set_timeScale(0);
        fromPanel ? Ui().Level_P->GetComponent<LevelSelection_Manager>()->BackBtn() : Ui().HomeFromLevelSelect();
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(Ui().Level_P->gameObject().activeSelf());
        EXPECT_TRUE(Shown(Ui().loading_Canvas));
        EXPECT_GT(RunUntilScene(1, 3), 0) << fromPanel;
    }
}

}  // namespace
}  // namespace tc
