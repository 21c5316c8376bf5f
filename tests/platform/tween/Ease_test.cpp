/*
 * Checks EvaluateEase at chosen points: the middle of ten curves, both ends of the curves in the
 * enum's range, and the overshoot of the elastic one.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tc {
namespace {

struct MidCase {
    Ease ease;
    float atHalf;  // the textbook value at progress 0.5
};

TEST(EaseTest, ValueAtHalfMatchesTheCurve) {
    // OutQuad, for instance, gives 1 - (1 - 0.5)^2 = 0.75, and InExpo gives 2^(10 * (0.5 - 1)) =
    // 2^-5 = 1/32.
    const MidCase cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InSine, 1 - std::cos(3.14159265f / 4)},
        {Ease::InExpo, 1.0f / 32},
        {Ease::OutBounce, 0.765625f},
        {Ease::OutBack, 1.0876975f},  // past the end: the overshoot
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f) << "ease " << static_cast<int>(c.ease);
}

TEST(EaseTest, EveryCurveStartsAndEndsExactly) {
    // Walks the enum by number, so it covers just the values from Linear to InOutBounce; a curve
    // placed outside that range would go unchecked.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f) << "ease " << e;
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f) << "ease " << e;
    }
}

TEST(EaseTest, OutElasticOvershootsBeforeSettling) {
    // The spring passes its end value and comes back.
    float peak = 0;
    for (int i = 1; i < 100; ++i) peak = std::max(peak, EvaluateEase(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(peak, 1.0f);
}

}  // namespace
}  // namespace tc
