/*
 * Runs a count shown in a world text label. The tests step time and sample the label, the
 * completed flag and the report count, because these change at separate moments: the report
 * follows completion by one second, and completion need not wait for the count if TimeToComplete
 * is shorter.
 */
#include "substeps/ImageFill.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/graphics/WorldText.h"
#include "substeps/SubstepScene.h"

namespace tc {
namespace {

using nlohmann::json;

class ImageFillTest : public test::SubstepScene {
protected:
    // Show starts inactive and Hide active, so either start list would leave a visible change.
    void Make(json fields) {
        fields["type"] = "ImageFill";
        fields["scanner_Txt"] = "#label";
        Build(Level(fields, {{{"name", "Label"}, {"id", "label"}, {"components", {{{"type", "WorldText"}}}}},
                             {{"name", "Hide"}, {"id", "hide"}},
                             {{"name", "Show"}, {"id", "show"}, {"active", false}}}));
    }
    std::string Label() { return Get<WorldText>("Label").text; }
};

TEST_F(ImageFillTest, CountsTheLabelButNeverShowsTheEndValue) {
    Make({{"startValue", 0}, {"endValue", 100}, {"lerpDuration", 3}});
    Start();
    std::vector<std::string> shown;
    for (int i = 0; i < 20; ++i) {
        // Twelve frames of 0.25 s fill the 3 s count, so each adds 100/12, about 8.33: 8.33 shows
        // as "08", 16.67 as "17", and the last label is 91.67 as "92".
        engine->StepFrames(1, 0.25);
        if (!Label().empty() && (shown.empty() || shown.back() != Label())) shown.push_back(Label());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00", "08", "17", "25", "33", "42", "50", "58", "67", "75", "83", "92"}));
}

TEST_F(ImageFillTest, TellsTheStepOneSecondAfterTheCountEnds) {
    Make({{"Delay", 0.5}, {"startValue", 10}, {"endValue", 20}, {"lerpDuration", 1}});
    const double start = Start();
    const double done = RunUntil([&] { return Get<ImageFill>("Sub").IsSubStepCompleted(); }, 3);
    EXPECT_NEAR(done - start, 0.5 + 1, kLate + 2 * kDt);  // the count ends on a frame boundary
    EXPECT_EQ(Reports(), 0);
    const double at = RunUntilReport(3);
    EXPECT_NEAR(at - done, 1, 1.5 * kDt);
    Run(3);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(ImageFillTest, ACountdownShorterThanTheCountCompletesWhileTheCountRunsOn) {
    Make({{"TimeToComplete", 1}, {"startValue", 0}, {"endValue", 300}, {"lerpDuration", 3}});
    const double start = Start();
    const double at = RunUntilReport(5);
    // Completion at 1 s plus the one second wait gives 2 s, when the 3 s count is only near 200 of
    // 300.
    EXPECT_NEAR(at - start, 1 + 1, kLate);
    const std::string atReport = Label();
    Run(0.5);
    EXPECT_NE(Label(), atReport);
    Run(3);
    const std::string final = Label();  // the count has reached its end
    Run(1);
    EXPECT_EQ(Label(), final);
    EXPECT_EQ(Reports(), 1);
}

// Both lists are enabled, so Hide going inactive proves that the start lists were handled by the
// time Show is checked.
TEST_F(ImageFillTest, RunsOnlyTheHidingHalfOfTheStartLists) {
    Make({{"CanDisableObjectOnStart", true}, {"ObjectToDisable", {"#hide"}}, {"CanActivateObjectOnStart", true},
          {"ObjectToActivate_OnStart", {"#show"}}, {"lerpDuration", 0.1}});
    Start();
    Frames(1);
    EXPECT_FALSE(Obj("Hide").activeSelf());
    EXPECT_FALSE(Obj("Show").activeSelf());
}

}  // namespace
}  // namespace tc
