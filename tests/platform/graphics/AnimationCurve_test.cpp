/*
 * Checks the values an AnimationCurve gives between, on and outside its keys, and how it is read
 * from and written to JSON. The evaluation cases build curves in code; the loading tests go
 * through CodecTraits with a LoadContext. Malformed data must end in a DataError.
 */
#include "platform/graphics/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/reflect/LoadContext.h"

namespace tc {
namespace {

TEST(AnimationCurveTest, EvaluatesBetweenKeysAndClampsOutside) {
    const float inf = std::numeric_limits<float>::infinity();
    // A key lists time, value, incoming tangent and outgoing tangent, in that order.
    const AnimationCurve hill({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    const AnimationCurve kick({{0, 0, 0, 2}, {1, 0, 0, 0}});  // leaves at slope 2
    const AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t, expected;
    };
    // The spans are cubic Hermite curves. Ease at 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625,
    // and kick at 0.5 gives its slope 2 times 0.125 = 0.25. A curve without keys evaluates to 0.
    const Case cases[] = {
        {"linear before", AnimationCurve::Linear(0, 0, 1, 2), -1, 0},
        {"linear first key", AnimationCurve::Linear(0, 0, 1, 2), 0, 0},
        {"linear middle", AnimationCurve::Linear(0, 0, 1, 2), 0.5f, 1},
        {"linear last key", AnimationCurve::Linear(0, 0, 1, 2), 1, 2},
        {"linear after", AnimationCurve::Linear(0, 0, 1, 2), 3, 2},
        {"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease offset", AnimationCurve::EaseInOut(2, 10, 4, 20), 3, 15},
        {"three keys, inner key", hill, 1, 1},
        {"three keys, second span", hill, 1.5f, 0.5f},
        {"tangent shapes the span", kick, 0.5f, 0.25f},
        {"infinite tangent steps", step, 0.99f, 1},
        {"step reaches next key", step, 1, 5},
        {"constant", AnimationCurve::Constant(0, 1, 1), 0.6f, 1},
        {"one key", AnimationCurve({{3, 7, 0, 0}}), -5, 7},
        {"no keys", AnimationCurve(), 0.5f, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, LoadsKeysFromDataInTimeOrder) {
    LoadContext ctx;
    ctx.file = "Levels/1";
    AnimationCurve c;
    // The later key comes first in the text, so loading has to sort them.
    CodecTraits<AnimationCurve>::Load(
        c, nlohmann::json::parse(R"({"keys": [{"time": 1, "value": 2, "inTangent": 2}, {"time": 0, "value": 0, "outTangent": 2}]})"),
        ctx);
    ASSERT_EQ(c.keys.size(), 2u);
    EXPECT_EQ(c.keys[0].time, 0);
    // Both tangents equal the slope from 0 to 2, which makes the span a straight line with 1 at
    // its middle.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);

    AnimationCurve back;
    CodecTraits<AnimationCurve>::Load(back, CodecTraits<AnimationCurve>::Save(c), ctx);
    EXPECT_EQ(back, c);
}

TEST(AnimationCurveTest, RejectsMalformedData) {
    // In turn: a bare array, a key without a value, an unexpected field in a key, a time of the
    // wrong type and an unexpected field beside keys.
    const char* cases[] = {
        R"([{"time": 0, "value": 1}])",
        R"({"keys": [{"time": 0}]})",
        R"({"keys": [{"time": 0, "value": 1, "weight": 2}]})",
        R"({"keys": [{"time": "zero", "value": 1}]})",
        R"({"keys": [], "wrap": "loop"})",
    };
    for (const char* text : cases) {
        LoadContext ctx;
        ctx.file = "Levels/1";
        AnimationCurve c;
        EXPECT_THROW(CodecTraits<AnimationCurve>::Load(c, nlohmann::json::parse(text), ctx), DataError) << text;
    }
}

}  // namespace
}  // namespace tc
