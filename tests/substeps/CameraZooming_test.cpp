/*
 * Zooms the camera from orthographic size 3 to 2 with ZoomBack set, once behind the fade image and
 * once without it. Make builds the level, Start sets the step going, and the tests then sample
 * camera size, fade alpha and reports as simulated time passes. SetUp calls UseControllers before
 * Make puts Controllers() into the level.
 */
#include "substeps/CameraZooming.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/graphics/Camera.h"
#include "platform/ui/Image.h"
#include "substeps/SubstepScene.h"

namespace tc {
namespace {

using nlohmann::json;

class CameraZoomingTest : public test::SubstepScene {
protected:
    void SetUp() override {
        SubstepScene::SetUp();
        UseControllers();
    }
    void Make(bool fade) {
        Build(Level({{"type", "CameraZooming"},
                     {"Delay", 0.5},
                     {"TimeToComplete", 1.5},
                     {"StartorthoSize", 3},
                     {"TargetorthoSize", 2},
                     {"TargetPostion", {1, 2, -10}},
                     {"FadeImage", fade},
                     {"ZoomBack", true}},
                    Controllers()));
    }
    Camera& Cam() { return Get<Camera>("Camera"); }
    float FadeAlpha() { return Get<Image>("UI/Fade").color.a; }
    bool FadeShown() { return Obj("UI/Fade").activeSelf(); }
};

TEST_F(CameraZoomingTest, ReportsWhenTheZoomEndsWithTheFadeOpaque) {
    Make(true);
    Start();
    // Zoom sets the start size; its tween takes over within the same frame.
    const double zoom = RunUntil([&] { return Cam().orthographicSize <= 3; }, 1);
    ASSERT_GT(zoom, 0);
    // Half of the 1.5 s zoom, so the size must lie strictly between 3 and 2. The wide alpha band
    // of 0.2 to 0.8 leaves the exact fade curve open.
    Run(0.75);
    EXPECT_LT(Cam().orthographicSize, 3);
    EXPECT_GT(Cam().orthographicSize, 2);
    EXPECT_TRUE(FadeShown());
    EXPECT_GT(FadeAlpha(), 0.2f);
    EXPECT_LT(FadeAlpha(), 0.8f);
    const double at = RunUntilReport(2);
    EXPECT_NEAR(at - zoom, 1.5, kLate);
    EXPECT_GT(FadeAlpha(), 0.97f);  // the screen is dark as the view snaps back
    Frames(1);
    // Size 5 and this position appear nowhere in Make's fields: they are the camera's own view
    // from before the zoom.
    EXPECT_EQ(Cam().orthographicSize, 5);
    EXPECT_EQ(Cam().transform().position(), (Vector3{0, 0, -10}));
    Run(1 + 1.5 + 0.1);  // dark for 1 s, then clear over FadeTime
    EXPECT_FALSE(FadeShown());
    EXPECT_EQ(Reports(), 1);
}

TEST_F(CameraZoomingTest, WithoutTheFadeTheZoomIsVisible) {
    Make(false);
    const double start = Start();
    const double at = RunUntilReport(3);
    EXPECT_NEAR(at - start, 0.5 + 1.5, kLate);
    EXPECT_FALSE(FadeShown());
    Run(3);
    EXPECT_EQ(Reports(), 1);
}

}  // namespace
}  // namespace tc
