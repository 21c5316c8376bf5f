#include "substeps/SubstepsTypes.h"

#include <gtest/gtest.h>

#include <string>

#include "level/LevelScene.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/DesignerEvent.h"
#include "platform/ui/Text.h"
#include "screens/GP_UI_Manager.h"

namespace tc {
namespace {

// The gameplay scene of the level tests playing tests/fixtures/substeps/EveryKind.json
// as level 50: one Click step holding a sub-step of each timed kind. The resource
// root is the level tests' one, seen through links, with the level added.
class SubstepsInLevelTest : public test::LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        RegisterSubstepsTypes();
        UseLevel("substeps/EveryKind.json", 50);
        OpenGameplay(49);
        Frames(1);  // the screens start the level
    }
    Step& TheStep() const { return Get<Step>(InLevel("Step")); }
    bool Shown(const char* path) const { return InLevel(path).activeSelf(); }
    std::string Percent() const { return Gm().progressPercentageTxt->text; }
};

TEST_F(SubstepsInLevelTest, EveryKindReportsOnceAndTheStepCompletesAtTheLastReport) {
    ASSERT_TRUE(TheStep().isActiveAndEnabled());
    Input::PointerDown({100, 100});  // a Click step starts its sub-steps at any press
    Frames(1);
    Input::PointerUp({100, 100});
    const double start = Now();

    // Each sub-step's object comes on after its own activation delay.
    Frames(1);
    EXPECT_TRUE(Shown("Step/Move"));
    EXPECT_FALSE(Shown("Step/Fade"));
    Run(0.6);
    EXPECT_TRUE(Shown("Step/Fade"));
    EXPECT_FALSE(Shown("Step/Sequence"));
    EXPECT_TRUE(Shown("Puppet"));  // the animation step switched its object on after 0.2 s
    Run(0.5);
    EXPECT_TRUE(Shown("Step/Sequence"));

    // All but the animation report within 2 s; the step waits for that one.
    Run(1.5 - (Now() - start) + 0.6);
    EXPECT_EQ(TheStep().substepcompleted, 5);
    EXPECT_EQ(Percent(), "0%");
    Run(1);
    EXPECT_EQ(TheStep().substepcompleted, 5);

    // The clip's end event completes the last sub-step and with it the step and the level.
    ASSERT_TRUE(DesignerEvent::CallOn(InLevel("Puppet"), "", "AnimationCompleted", Arg{}));
    EXPECT_EQ(TheStep().substepcompleted, 6);
    EXPECT_EQ(Percent(), "100%");
    const double done = Now();
    const double won = RunUntil([&] { return Gm().ui_manager->isGameCompleted; }, 2);
    EXPECT_NEAR(won - done, 0.7, 3 * kDt);

    Run(3);  // nothing reports twice
    EXPECT_EQ(TheStep().substepcompleted, 6);
    for (const LogLine& l : Log::Captured())
        if (l.level == LogLevel::Error) ADD_FAILURE() << l.msg;
}

}  // namespace
}  // namespace tc
