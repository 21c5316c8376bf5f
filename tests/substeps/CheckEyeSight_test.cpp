/*
 * Plays an eye test in which lens ids count from 1 and id 3 is the right answer. The tests call
 * PerformAction directly and read its effects from three sprite renderers: the lens picture, the
 * chart picture and the indicator's color. A wrong try leaves the step waiting, while the right
 * one fixes the pictures and brings the report a second later. The last test never starts a level;
 * it hands altered data to Rejection and looks for the field's name in the message.
 */
#include "substeps/CheckEyeSight.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/base/EngineError.h"
#include "platform/graphics/SpriteRenderer.h"
#include "substeps/SubstepScene.h"

namespace tc {
namespace {

using nlohmann::json;

// The name doubles as the id, so the reference "#Lens" in Fields finds the object called "Lens".
json Renderer(const char* name) {
    std::string id = name;
    return {{"name", name}, {"id", id}, {"components", {{{"type", "SpriteRenderer"}}}}};
}

class CheckEyeSightTest : public test::SubstepScene {
protected:
    void SetUp() override {
        SubstepScene::SetUp();
        for (const char* s : {"eye/lens1", "eye/lens2", "eye/lens3", "eye/clear", "eye/blurA", "eye/blurB"}) test::CacheSprite(s);
    }
    static json Fields() {
        // The valid base data. Eye_value 3 picks the third entry of lenseList, and the first chart
        // picture is the clear one, with the two blurred ones after it.
        return {{"type", "CheckEyeSight"},
                {"LenseSprite", "#Lens"},
                {"E_Chart", "#Chart"},
                {"answer_indicator", "#Indicator"},
                {"lenseList", {"eye/lens1", "eye/lens2", "eye/lens3"}},
                {"eChart_clear", {"eye/clear", "eye/blurA", "eye/blurB"}},
                {"Eye_value", 3},
                {"rotationValue_target", {{"x", 0}, {"y", 0}, {"z", 30}}}};
    }
    static std::string Scene(json f) { return Level(f, {Renderer("Lens"), Renderer("Chart"), Renderer("Indicator")}); }
    void Make() {
        Build(Scene(Fields()));
        Start();
        Frames(1);
    }
    CheckEyeSight& Sub() { return Get<CheckEyeSight>("Sub"); }
    std::string Shown(const char* r) {
        // A renderer without a sprite gives "-", so tests can compare it without dereferencing
        // null.
        auto& s = Get<SpriteRenderer>(r).sprite;
        return s ? s->path : "-";
    }
    Color Indicator() { return Get<SpriteRenderer>("Indicator").color; }
    float LensAngle() { return Obj("Lens").transform().eulerAngles().z; }
};

TEST_F(CheckEyeSightTest, AWrongLensFlashesRedAndBlursTheChart) {
    Make();
    std::set<std::string> charts;
    // The set drops repeats, so it matches only if both blurred pictures turn up within the ten
    // tries and the clear one does not.
    for (int i = 0; i < 10; ++i) {
        Sub().PerformAction(1);
        EXPECT_EQ(Shown("Lens"), "eye/lens1");
        EXPECT_EQ(Indicator(), (Color{1, 0, 0, 1}));
        charts.insert(Shown("Chart"));
        Run(0.2);
    }
    EXPECT_EQ(charts, (std::set<std::string>{"eye/blurA", "eye/blurB"}));
    Run(2);
    EXPECT_EQ(Reports(), 0);
}

TEST_F(CheckEyeSightTest, TheRightLensClearsTheChartAndTellsTheStepOneSecondLater) {
    Make();
    Sub().PerformAction(2);
    // The right answer comes while the red flash of the wrong one is still running, so green has
    // to replace it.
    Run(0.5);
    const double answered = Now();
    Sub().PerformAction(3);
    EXPECT_EQ(Shown("Lens"), "eye/lens3");
    EXPECT_EQ(Shown("Chart"), "eye/clear");
    EXPECT_EQ(Indicator(), (Color{0, 1, 0, 1}));
    const double at = RunUntilReport(3);
    EXPECT_NEAR(at - answered, 1, 1.5 * kDt);
    EXPECT_EQ(Indicator().a, 0);  // the flash is over after 1 s
    // Later lenses change nothing: the step hears of it once.
    Sub().PerformAction(1);
    EXPECT_EQ(Shown("Lens"), "eye/lens3");
    EXPECT_EQ(Shown("Chart"), "eye/clear");
    Run(2);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(CheckEyeSightTest, EveryTrySwingsTheLensFromZeroToTheTarget) {
    Make();
    // 80 is neither the start nor the target angle, so reading 0 right after the try shows that
    // the swing does not begin from the current angle.
    Obj("Lens").transform().set_eulerAngles({0, 0, 80});
    Sub().PerformAction(1);
    EXPECT_NEAR(LensAngle(), 0, 1e-3);
    Run(0.5);
    EXPECT_GT(LensAngle(), 1);
    Run(0.6);
    EXPECT_NEAR(LensAngle(), 30, 1e-2);
    Sub().PerformAction(2);  // again from zero
    EXPECT_NEAR(LensAngle(), 0, 1e-3);
}

TEST_F(CheckEyeSightTest, ALensIdWithoutAPictureIsAnEngineError) {
    Make();
    // With three lenses the valid ids are 1 to 3; 0 and 4 are their nearest neighbours.
    for (int id : {0, 4}) EXPECT_THROW(Sub().PerformAction(id), EngineError) << id;
    // The chart still has no picture, so the error is raised before the chart is touched.
    EXPECT_EQ(Shown("Chart"), "-");
}

TEST_F(CheckEyeSightTest, DataTheTestCannotRunWithIsRejectedAtLoad) {
    struct Case {
        const char* what;
        json change;
        const char* field;
    };
    for (const Case& c : {Case{"two chart pictures", {{"eChart_clear", {"eye/clear", "eye/blurA"}}}, "eChart_clear"},
                          Case{"right lens beyond the list", {{"Eye_value", 4}}, "Eye_value"},
                          Case{"right lens between ids", {{"Eye_value", 2.5}}, "Eye_value"}}) {
        SCOPED_TRACE(c.what);
        json f = Fields();
        // Replaces a single key, so each case differs from valid data in one field only.
        f.update(c.change);
        const std::string why = Rejection(Scene(f));
        EXPECT_NE(why.find(c.field), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace tc
