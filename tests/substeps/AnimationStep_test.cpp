#include "substeps/AnimationStep.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "substeps/AnimationSubstepCompleteEvent.h"
#include "substeps/SubstepScene.h"

namespace tc {
namespace {

using nlohmann::json;

// Notes how many reports the step had when its object was switched on.
class ReportProbe : public Component {
public:
    Ref<Step> step;
    int seen = -1;
    void OnActivate() override { seen = step->substepcompleted; }
    static void Reflect(TypeBuilder<ReportProbe>& t) { t.field("step", &ReportProbe::step); }
};

// Two animated objects, inactive until the sub-step switches them on; the clip's
// end event sits on "A".
class AnimationStepTest : public test::SubstepScene {
protected:
    void SetUp() override {
        SubstepScene::SetUp();
        Registry::AddComponent<ReportProbe>("ReportProbe");
        Build(Level({{"type", "AnimationStep"},
                     {"Delay", 2},
                     {"animator", {"#a", "#b"}},
                     {"CanActivateObjectOnComplete", true},
                     {"ObjectToActivate", {"#done"}}},
                    {{{"name", "A"},
                      {"id", "a"},
                      {"active", false},
                      {"components", {{{"type", "AnimationSubstepCompleteEvent"}, {"subStep", "#sub"}}}}},
                     {{"name", "B"}, {"id", "b"}, {"active", false}},
                     {{"name", "Done"},
                      {"id", "done"},
                      {"active", false},
                      {"components", {{{"type", "ReportProbe"}, {"step", "#step"}}}}}}));
    }
    void ClipEnds() { Get<AnimationSubstepCompleteEvent>("A").AnimationCompleted(); }
};

TEST_F(AnimationStepTest, SwitchesTheAnimatedObjectsOnTogetherAfterItsDelay) {
    const double start = Start();
    const double at = RunUntil([&] { return Obj("A").activeSelf(); }, 3);
    EXPECT_NEAR(at - start, 2, kLate);
    EXPECT_TRUE(Obj("B").activeSelf());  // the same frame
    Run(5);
    EXPECT_EQ(Reports(), 0);  // only the clip's event ends it
}

TEST_F(AnimationStepTest, TheClipEventReportsBeforeTheOnCompleteListsAndOnlyOnce) {
    Start();
    Run(2.5);
    ClipEnds();
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(Get<ReportProbe>("Done").seen, 1);  // the step heard before the on-complete list ran
    ClipEnds();  // a looping clip raises it again
    EXPECT_EQ(Reports(), 1);
}

}  // namespace
}  // namespace tc
