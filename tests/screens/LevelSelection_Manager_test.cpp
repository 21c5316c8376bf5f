/*
 * Tests the level selection screen inside the menu scene: how its buttons mark the levels, where
 * its list scrolls, how a picked level is loaded and how the screen closes. Most tests go through
 * OpenSelection, which writes the player's record first, opens the screen from the menu and hands
 * back its manager. Delays pass only as the tests step frames, so an effect that comes later needs
 * Run, Frames or RunUntil before it is checked. The scroll target is tested on its own, as a
 * static function that needs no scene.
 */
#include "screens/LevelSelection_Manager.h"

#include <limits>

#include <vector>

#include "audio/SoundManager.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/ScreensScene.h"

namespace tc {
namespace {

class LevelSelection_ManagerTest : public test::ScreensScene {
protected:
    // The menu with the record given, then its level selection opened.
    LevelSelection_Manager& OpenSelection(int unlocked, int total) {
        // The services outlive scene loads, so a test that calls this in a loop starts them once;
        // later calls just reload the menu.
        if (!General_Manager::Instance) StartServices();
        engine->LoadSceneNow(1);
        Frames(1);
        // The record has to be in place before Goto_LevelSelection: callers read the buttons
        // straight after it, with no frame in between.
        Data().SaveData.levelsUnlocked = unlocked;
        Data().SaveData.totalLevels = total;
        Menu().Goto_LevelSelection();
        return *Menu().levelSelection_Canvas->GetComponent<LevelSelection_Manager>();
    }
    // One letter per level: P played, N next to play, L locked; lower case when the
    // button is not interactable, or the number or stars show against the rule.
    static std::string Marks(const LevelSelection_Manager& s) {
        std::string r;
        for (const LevelsUI& l : s.levelsUIElements) {
            const auto& sprite = l.levelStatusIcon->sprite;
            char c = sprite == s.levelPlayed ? 'P' : sprite == s.levelToPlay ? 'N' : sprite == s.levelLocked ? 'L' : '?';
            // The letter alone decides what the rest of the button must show. P needs a clickable
            // button, its number and the stars; N the same without stars; L none of the three.
            const bool open = c != 'L';
            const bool stars = c == 'P';
            if (l.levelBtn->interactable != open || l.levelNoTxt->gameObject().activeSelf() != open ||
                l.GoldenStars->activeSelf() != stars)
                c = static_cast<char>(c + ('a' - 'A'));
            r += c;
        }
        return r;
    }
};

TEST(LevelSelectionScroll, TargetRowOfTheNextLevelToPlay) {
    struct Case {
        int unlocked, total;
        float target;
    };
    // The targets fit rows of three levels, counted down from 1 at the top. 30 levels make 10 rows
    // of 0.1. Level 14 has 4 full rows before it, giving 0.6, and as it lies below half it goes
    // one row back, to 0.7. Level 16 has 5, giving 0.5, and goes one row on, to 0.4. Level 15 is
    // exactly half and a multiple of 3, so it stays at 0.5.
    for (Case c : std::vector<Case>{{1, 30, 1.1f},
                                    {14, 30, 0.7f},
                                    {15, 30, 0.5f},
                                    {16, 30, 0.4f},
                                    {30, 30, 0},
                                    {3, 7, 1},              // 3 < 3.5: one row back
                                    {4, 7, 1 - 2 / 3.0f},  // 4 of 7: not a multiple of 3, one row on
                                    {0, 30, 1.1f}})
        EXPECT_NEAR(LevelSelection_Manager::ScrollTarget(c.unlocked, c.total), c.target, 1e-6)
            << c.unlocked << " of " << c.total;
}

TEST_F(LevelSelection_ManagerTest, ButtonsShowPlayedNextAndLockedLevels) {
    struct Case {
        int unlocked, total;
        std::string marks;
    };
    const std::string locked27(27, 'L');
    for (const Case& c : std::vector<Case>{
             {3, 30, "PPN" + locked27},
             {31, 30, std::string(29, 'P') + "N"},  // after the last level: treated as 30
             {1, 30, "N" + std::string(29, 'L')},
             {0, 30, std::string(30, 'L')},
         }) {
        LevelSelection_Manager& s = OpenSelection(c.unlocked, c.total);
        EXPECT_EQ(Marks(s), c.marks) << c.unlocked << " of " << c.total;
        // The manager keeps its own capped count: a record of 31 with 30 levels gives 30, and 0
        // stays 0.
        EXPECT_EQ(s.levelsUnlocked, std::min(c.unlocked, c.total));
        EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    }
}

// A save file may say more than the screen has buttons for.
TEST_F(LevelSelection_ManagerTest, ARecordBeyondTheButtonsOpensThemAllAndIsReported) {
    LevelSelection_Manager& s = OpenSelection(35, 40);
    // The next level to play would be number 35, which has no button, so the string holds no N.
    EXPECT_EQ(Marks(s), std::string(30, 'P'));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Level selection has 30 level buttons for 40 levels"));
    Frames(200);  // the scroll runs to its end without a fault
}

TEST_F(LevelSelection_ManagerTest, TheViewOpensAtTheTopAndScrollsTowardsTheNextLevelAfterAShortDelay) {
    LevelSelection_Manager& s = OpenSelection(14, 30);
    EXPECT_FLOAT_EQ(s.scroller->verticalNormalizedPosition(), 1);
    // This short step ends inside the delay, so the view must not have moved yet.
    Run(0.1);
    EXPECT_FLOAT_EQ(s.scroller->verticalNormalizedPosition(), 1);
    // By 1.2 s in total both the delay and the movement are over, and the view rests at the target
    // for 14 of 30.
    Run(1.1);
    EXPECT_NEAR(s.scroller->verticalNormalizedPosition(), 0.7f, 1e-4);
}

TEST_F(LevelSelection_ManagerTest, PickingALevelInTheMenuShowsTheLoadingScreenAndLoadsTheGameplayTwoSecondsLater) {
    // With 3 of 3 unlocked the third button is open; a locked one would not be interactable.
    LevelSelection_Manager& s = OpenSelection(3, 3);
    Menu().audiol_Manager->ButtonClick_sound = Clip("audio/click.wav");
    Trace::ClearCaptured();
    const double picked = Now();
    s.levelsUIElements[2].levelBtn->Press();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"audio/click.wav"});
    // The stored number counts from zero: index 2 is the level whose object is named Level3 below.
    EXPECT_EQ(Data().currentLevelNo, 2);
    ASSERT_TRUE(Menu().loading_Canvas);
    EXPECT_TRUE(Menu().loading_Canvas->activeSelf());
    // RunUntil returns the time at which the condition held, so the press time is subtracted
    // below. Build index 2 is the gameplay scene.
    const double loaded = RunUntil([] { return ActiveScene() == 2; }, 3);
    ASSERT_GT(loaded, 0);
    EXPECT_NEAR(loaded - picked, 2, 3 * kDt);
    Frames(1);
    EXPECT_EQ(Level().name(), "Level3");
}

TEST_F(LevelSelection_ManagerTest, ALevelIndexOutsideTheLevelsIsRefused) {
    LevelSelection_Manager& s = OpenSelection(3, 3);
    // Valid indices are 0 to 2. The cases are the first value past each end and the two extremes
    // of int, where arithmetic on the index could overflow.
    for (int index : {3, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(index);
        Log::ClearCaptured();
        // A valid number set beforehand shows up a refused call that still overwrites it.
        Data().currentLevelNo = 1;
        s.LoadLevel(index);
        EXPECT_EQ(Data().currentLevelNo, 1);
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "level index " + std::to_string(index) + " is outside 0..2"));
        EXPECT_FALSE(Menu().loading_Canvas && Menu().loading_Canvas->activeSelf());
    }
    Frames(200);
    EXPECT_EQ(ActiveScene(), 1) << "no level was loaded";
}

// The back key while the loading screen shows must not close the selection under it: its
// routine is what loads the level.
TEST_F(LevelSelection_ManagerTest, ABackPressWhileTheLevelLoadsLeavesTheLoadGoingOn) {
    LevelSelection_Manager& s = OpenSelection(3, 3);
    s.levelsUIElements[1].levelBtn->Press();
    // Half a second lies well inside the two-second wait before the load.
    Run(0.5);
    Menu().BackBtnPressed();
    EXPECT_TRUE(Menu().levelSelection_Canvas->activeSelf());
    ASSERT_GT(RunUntil([] { return ActiveScene() == 2; }, 3), 0) << "the level never loaded";
    Frames(1);
    EXPECT_EQ(Level().name(), "Level2");
}

// The screen's own back button is there in the menu as well, not only inside a level.
TEST_F(LevelSelection_ManagerTest, ItsBackButtonInTheMenuClosesItThroughTheMenusBackStack) {
    LevelSelection_Manager& s = OpenSelection(3, 3);
    Menu().audiol_Manager->ButtonClick_sound = Clip("audio/click.wav");
    Trace::ClearCaptured();
    Button* back = nullptr;
    // The button is found by the method its click calls, so renaming or moving it in the scene
    // does not break the test.
    for (Button* b : s.gameObject().GetComponentsInChildren<Button>())
        for (const auto& call : b->onClick.calls)
            if (call.method == "BackBtn") back = b;
    ASSERT_TRUE(back);
    back->Press();
    EXPECT_FALSE(Menu().levelSelection_Canvas->activeSelf());
    EXPECT_TRUE(Menu().menu_Canvas->activeSelf());
    EXPECT_EQ(Menu().temp.size(), 1u);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"audio/click.wav"});
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(LevelSelection_ManagerTest, ARecordWithoutItsButtonIsRejectedAtLoad) {
    // The record has its icon but no button, so levelBtn is the field the loader must name.
    nlohmann::json t = {{"name", "Broken"},
                        {"rect", nlohmann::json::object()},
                        {"components",
                         {{{"type", "LevelSelection_Manager"},
                           {"levelsUIElements", {{{"levelStatusIcon", "#icon"}}}}}}},
                        {"children", {{{"name", "Icon"}, {"id", "icon"}, {"rect", nlohmann::json::object()},
                                       {"components", {{{"type", "Image"}}}}}}}};
    try {
        Template::FromJson(t, "UI/Broken.json");
        // FAIL records the failure and returns from the test; the handler below is for the
        // exception of the loader.
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("levelsUIElements[0].levelBtn"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tc
