#include "app/Solver.h"

#include <gtest/gtest.h>

#include <string>

#include "level/LevelScene.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "screens/GP_UI_Manager.h"
#include "substeps/CheckEyeSight.h"
#include "substeps/PressCorrectItem.h"

namespace tc {
namespace {

// The level tests' gameplay scene playing a level of tests/fixtures/app/ as level 1,
// seen through links so the level fixtures stay as they are.
class SolverTest : public test::LevelScene {
protected:
    void Open(const char* level) {
        UseLevel(std::string("app/") + level, 1);
        OpenGameplay(0);
    }
    app::Solver MakeSolver() {
        return app::Solver(*engine, [this] { Frames(1); });
    }
};

TEST_F(SolverTest, PlaysEveryKindOfPickAndChoiceToTheCompletionPanel) {
    Open("Treatment.json");
    app::Solver solver = MakeSolver();
    ASSERT_EQ(solver.SolveLevel(), app::Solver::Outcome::Completed);

    EXPECT_EQ(Gm().totalTasksCompleted, 4);
    EXPECT_EQ(Gm().progressPercentageTxt->text, "100%");
    EXPECT_TRUE(Gm().ui_manager->complete_Canvas->activeInHierarchy());
    // The right answers only: every item in order, the right lens, one of the choices.
    EXPECT_EQ(Get<PressCorrectItem>(InLevel("Cut/Press")).stepsCompleted, 3);
    EXPECT_TRUE(Get<CheckEyeSight>(InLevel("EyeTest/Eye")).IsSubStepCompleted());
    EXPECT_NE(InLevel("Choose/Bandage").activeSelf(), InLevel("Choose/Plaster").activeSelf());
    EXPECT_NEAR(InLevel("Probe").transform().localPosition().x, 1.0f, 0.1f);  // within the pose's reach
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    // A player's pace: the level took simulated time, well inside its countdown.
    EXPECT_GT(Now(), 5.0);
    EXPECT_LT(Now(), 60.0);
}

TEST_F(SolverTest, ALevelWithoutAWayOnStopsNamingTheLevelAndTheStep) {
    Open("Stuck.json");
    app::Solver solver = MakeSolver();
    solver.stuckSeconds = 5;
    try {
        solver.SolveLevel();
        FAIL() << "the solver finished a level that has no way on";
    } catch (const app::SolverStuck& e) {
        EXPECT_NE(std::string(e.what()).find("level 1, step 'NoWayIn'"), std::string::npos) << e.what();
    }
    EXPECT_LT(Now(), 10.0);
}

TEST_F(SolverTest, TheRunsStopEndsTheSolve) {
    Open("Treatment.json");
    app::Solver solver(*engine, [this] { Frames(1); }, [this] { return Now() >= 1.0; });
    EXPECT_EQ(solver.SolveLevel(), app::Solver::Outcome::Stopped);
    EXPECT_EQ(Gm().totalTasksCompleted, 0);
}

}  // namespace
}  // namespace tc
