#include "level/Step.h"

#include "level/HelpingHand.h"
#include "level/LevelScene.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "screens/GP_UI_Manager.h"

namespace tc {
namespace {

class StepTest : public test::LevelScene {
protected:
    Step& First() const { return Get<Step>(InLevel("Step1")); }
    std::string Percent() const { return Gm().progressPercentageTxt->text; }
};

TEST_F(StepTest, PutBackCompletesOnlyWhenAMoverArrivesAndTheInstrumentGoesToTheTray) {
    OpenGameplay(1);  // Levels/2: one put-back step, a mover reaching its target after about 2.8 s
    Frames(1);
    First().ProceedToSubSteps();
    Ref<GameObject> putBack(&InLevel("Step1/PutBack"));
    ASSERT_GT(RunUntil([&] { return First().substepcompleted == 1; }, 1), 0);
    EXPECT_TRUE(putBack->activeSelf());
    EXPECT_FALSE(InLevel("Step1/Sub1").activeSelf());  // sub-steps put away
    EXPECT_EQ(Gm().RemoveTry.size(), 1u);
    EXPECT_EQ(Percent(), "0%");

    Transform& mover = InLevel("Mover").transform();
    double done = RunUntil([&] { return Percent() == "100%"; }, 5);
    ASSERT_GT(done, 0);
    EXPECT_LT(Vector3::Distance(mover.localPosition(), {0, 3, 0}), 0.2f);
    EXPECT_GT(Vector3::Distance(mover.localPosition(), {0, 3, 0}), 0.15f);  // completed on arrival, not later
    EXPECT_TRUE(Gm().RemoveTry.empty());
    ASSERT_TRUE(putBack);
    EXPECT_EQ(putBack->parentObject(), Gm().trayObj.get());
    EXPECT_EQ(putBack->transform().position(), (Vector3{0, -2.9f, 0}));
    EXPECT_EQ(Gm().totalTasksCompleted, 1);  // the mover keeps firing: the step completes once

    Run(0.33);
    EXPECT_TRUE(putBack);
    Run(0.04);
    EXPECT_FALSE(putBack);
}

TEST_F(StepTest, AFailureInsideProceedToSubStepsIsLoggedAndLeavesTheStepAsItWas) {
    OpenGameplay(1);
    Frames(1);
    Gm().Hand = nullptr;
    First().ProceedToSubSteps();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "ProceedToSubSteps Issue (Step)"));
    Run(1);
    EXPECT_FALSE(InLevel("Step1/Sub1").activeSelf());
    EXPECT_EQ(First().substepcompleted, 0);
}

TEST_F(StepTest, ReportsBeyondTheSubStepCountDoNothing) {
    OpenGameplay(1);
    Frames(1);
    First().isPutInTray = false;
    First().SubStepsCompleted();
    EXPECT_EQ(Percent(), "100%");
    First().SubStepsCompleted();
    First().SubStepsCompleted();
    EXPECT_EQ(Gm().totalTasksCompleted, 1);
    EXPECT_EQ(First().substepcompleted, 3);
}

TEST_F(StepTest, FaceChangesRevertToConfuseUntilTheLastStepSmilesAfterTheWin) {
    OpenGameplay(2);  // Levels/3: an angry step, then a last step
    Frames(1);
    auto face = [&] { return Get<SpriteRenderer>(InLevel("Patient/Face")).sprite->path; };
    auto eyes = [&] { return Get<SpriteRenderer>(InLevel("Patient/Eyes")).sprite->path; };
    EXPECT_EQ(face(), "sprites/confuse.png");
    Run(0.55);
    EXPECT_EQ(eyes(), "sprites/eyes_closed.png");  // the step's eye change, ExpressionDely after its start

    First().ProceedToSubSteps();
    Run(0.45);
    EXPECT_EQ(face(), "sprites/confuse.png");
    Run(0.1);
    EXPECT_EQ(face(), "sprites/angry.png");
    Run(2);
    EXPECT_EQ(face(), "sprites/confuse.png");  // 2 s later, as more steps follow

    ASSERT_GT(RunUntil([&] { return Gm().currentStep->name() == "Step2"; }, 2), 0);
    Gm().currentStep->ProceedToSubSteps();
    ASSERT_GT(RunUntil([&] { return face() == "sprites/normal.png"; }, 1), 0);
    double won = RunUntil([&] { return GP_UI_Manager::instance->isGameCompleted; }, 2);
    ASSERT_GT(won, 0);
    Run(1.45);
    EXPECT_EQ(face(), "sprites/normal.png");
    Run(0.1);
    EXPECT_EQ(face(), "sprites/smile.png");
    Run(3);
    EXPECT_EQ(face(), "sprites/smile.png");  // no revert on the last step
}

TEST_F(StepTest, APutBackStepWithoutItsInstrumentIsRejectedAtLoad) {
    nlohmann::json level = {{"name", "Bad"},
                            {"components", {{{"type", "Step"}, {"isPutInTray", true}}}}};
    try {
        Template::FromJson(level, "bad.json");
        FAIL() << "accepted";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("PutTrayObjectPlaceHolder"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tc
