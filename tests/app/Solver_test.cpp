#include "app/Solver.h"

#include <gtest/gtest.h>

#include <string>

#include "level/LevelScene.h"
#include "level/Level_Manager.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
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

// Every sub-step kind the game registers has its row in the strategy table.
TEST_F(SolverTest, EverySubStepKindHasAStrategy) {
    const TypeInfo* base = Registry::Find("SubStep");
    ASSERT_NE(base, nullptr);
    int kinds = 0;
    for (const TypeInfo* t : Registry::All()) {
        if (!t->isComponent || t == base || !t->IsA(*base) || t->name == "TestReport") continue;
        ++kinds;
        EXPECT_TRUE(app::Solver::Strategies().count(t->name)) << t->name;
    }
    EXPECT_GT(kinds, 5);
}

TEST_F(SolverTest, AKindWithoutAStrategyStopsAtOnceNamingIt) {
    Open("NoStrategy.json");
    app::Solver solver = MakeSolver();
    try {
        solver.SolveLevel();
        FAIL() << "the solver went on past a kind it has no strategy for";
    } catch (const app::SolverStuck& e) {
        EXPECT_NE(std::string(e.what()).find("level 1, step 'Tap': no strategy for the sub-step kind 'TestReport'"), std::string::npos)
            << e.what();
    }
    EXPECT_LT(Now(), 15.0);  // not the minute of no progress
}

// The level's time at a person's pace is written down for the closing note.
TEST_F(SolverTest, ASolvedLevelRecordsItsTimeAgainstItsCountdown) {
    Open("Treatment.json");
    app::Solver solver = MakeSolver();
    ASSERT_EQ(solver.SolveLevel(), app::Solver::Outcome::Completed);
    ASSERT_EQ(solver.times().size(), 1u);
    EXPECT_EQ(solver.times()[0].level, 1);
    EXPECT_NEAR(solver.times()[0].used, Gm().current_Level->timeToComplete - Gm().TotalTime, 1e-3);
    EXPECT_GT(solver.times()[0].used, 5.0);
}

TEST_F(SolverTest, TheRunsStopEndsTheSolve) {
    Open("Treatment.json");
    app::Solver solver(*engine, [this] { Frames(1); }, [this] { return Now() >= 1.0; });
    EXPECT_EQ(solver.SolveLevel(), app::Solver::Outcome::Stopped);
    EXPECT_EQ(Gm().totalTasksCompleted, 0);
}

}  // namespace
}  // namespace tc
