/*
 * Checks how a fade on "Sub" drives the alpha of a separate object, "Sprite", and when it reports
 * to the step. Make builds the scene with a starting alpha, and nothing fades until Start
 * activates "Sub". The fade and the completion countdown both begin after the delay but run
 * independently, so the tests observe alpha and report count separately.
 */
#include "substeps/SpriteFade.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/graphics/SpriteRenderer.h"
#include "substeps/SubstepScene.h"

namespace tc {
namespace {

using nlohmann::json;

class SpriteFadeTest : public test::SubstepScene {
protected:
    void Make(json fields, float alpha) {
        fields["type"] = "SpriteFade";
        fields["OperationObject"] = "#sprite";
        // Green and blue get distinct values, so a fade that overwrote more than alpha would show.
        json renderer = {{"type", "SpriteRenderer"}, {"color", {{"r", 1}, {"g", 0.5}, {"b", 0.25}, {"a", alpha}}}};
        Build(Level(fields, {{{"name", "Sprite"}, {"id", "sprite"}, {"components", {renderer}}}}));
    }
    Color Colour() { return Get<SpriteRenderer>("Sprite").color; }
};

TEST_F(SpriteFadeTest, FadesInAtATenthOfFadeSpeedPerSecondAndStays) {
    // Speed 5 means 0.5 alpha per second: 0.5 after one second, 1 after two. The third second
    // checks that alpha stops at exactly 1.
    Make({{"fade", "In"}, {"fadeSpeed", 5}, {"TimeToComplete", 10}}, 0);
    Start();
    Frames(1);  // the delay of 0 ends after this frame
    Run(1);
    EXPECT_NEAR(Colour().a, 0.5f, 0.01f);
    Run(1);
    EXPECT_NEAR(Colour().a, 1.0f, 0.01f);
    Run(1);
    EXPECT_EQ(Colour().a, 1.0f);
    EXPECT_EQ(Colour().g, 0.5f);  // the sprite's own colour is kept
    EXPECT_EQ(Colour().b, 0.25f);
}

TEST_F(SpriteFadeTest, InstantFadesLandOnTheFirstFrameAfterTheDelay) {
    struct Case {
        const char* fade;
        float from, to;
    };
    // Plain "Out" is the contrast: speed 8 is 0.8 per second, so one 0.01 s frame takes 0.2 to
    // 0.192, while the instant kinds cover the whole range in that frame.
    for (const Case& c : {Case{"OutInstant", 1, 0}, Case{"InInstant", 0, 1}, Case{"Out", 0.2f, 0.2f - 0.01f * 0.8f}}) {
        SCOPED_TRACE(c.fade);
        Make({{"fade", c.fade}, {"fadeSpeed", 8}, {"Delay", 0.3}, {"TimeToComplete", 5}}, c.from);
        Start();
        // RunUntil returns -1 on a timeout. The frame that ends the delay must leave alpha
        // untouched.
        ASSERT_GT(RunUntil([&] { return Get<SpriteFade>("Sub").IsDelayComplete(); }, 1), 0);
        EXPECT_EQ(Colour().a, c.from);
        Frames(1);
        EXPECT_NEAR(Colour().a, c.to, 1e-5f);
    }
}

TEST_F(SpriteFadeTest, ReportsAtOnceWhenTheCountdownRunsOut) {
    Make({{"fade", "In"}, {"fadeSpeed", 1}, {"Delay", 0.5}, {"TimeToComplete", 1}}, 0);
    const double start = Start();
    const double at = RunUntilReport(3);
    // Delay 0.5 plus countdown 1. Alpha is then only about 0.1, which leaves room for it to keep
    // rising.
    EXPECT_NEAR(at - start, 1.5, kLate);
    const float a = Colour().a;
    Run(1);
    EXPECT_GT(Colour().a, a);  // the fade runs on after completion
    EXPECT_EQ(Reports(), 1);
}

TEST_F(SpriteFadeTest, WithoutCountdownItCompletesOnTheFirstFrameOfFading) {
    Make({{"fade", "In"}, {"fadeSpeed", 10}, {"TimeToComplete", 0}}, 0);
    Start();
    // The loop stops at whichever comes first, a changed alpha or a report, so both checks below
    // hold only if they happen in the same frame. The limit of 100 frames keeps a failure from
    // hanging.
    for (int i = 0; i < 100 && Colour().a == 0 && Reports() == 0; ++i) Frames(1);
    EXPECT_EQ(Reports(), 1);
    EXPECT_GT(Colour().a, 0);  // the same frame
}

}  // namespace
}  // namespace tc
