/*
 * Runs the level-authoring commands on a small level held as JSON and checks the edits they make
 * in place. LevelWithSteps parses a fresh copy for the tests that need one, so no edit carries
 * over between them. The commands find their targets by component type and follow placeholders in
 * two forms, an id such as "#put" or a path such as "Level/Step1/Place". No scene is opened; the
 * edited JSON itself is what gets compared.
 */
#include "level/LevelAuthoring.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tc {
namespace {

using nlohmann::json;

// Step1 alone carries placeholders, and Nested sits below Group to show whether a command looks
// past the root's direct children. Tests reach objects by index (children[1] is Step1, children[4]
// is Hand), so a child added before those shifts what they read.
json LevelWithSteps() {
    return json::parse(R"({
      "name": "Level",
      "components": [{"type": "Level_Manager", "totalTask": 0}],
      "children": [
        {"name": "Patient"},
        {"name": "Step1", "components": [{"type": "Step", "PutTrayObjectPlaceHolder": "#put",
                                          "TrayObjectPlaceHolder": "Level/Step1/Place", "FromPos": [5, 5, 7], "ToPos": {"z": 2}}],
         "children": [
           {"name": "Put", "id": "put", "transform": {"scale": [0.6, 0.7]},
            "components": [{"type": "SpriteRenderer"}], "children": [{"name": "Shadow", "components": [{"type": "SpriteRenderer"}]}]},
           {"name": "Place", "transform": {"position": [1.5, 2.5]}, "components": [{"type": "SpriteRenderer"}]}
         ]},
        {"name": "Step2", "components": [{"type": "Step"}]},
        {"name": "Group", "children": [{"name": "Nested", "components": [{"type": "Step"}]}]},
        {"name": "Hand", "id": "hand", "components": [{"type": "SpriteRenderer"}, {"type": "HelpingHand"}]}
      ]
    })");
}

TEST(LevelAuthoringTest, StepCountCountsDirectStepChildrenAfreshEachRun) {
    json level = LevelWithSteps();
    EXPECT_EQ(LevelAuthoring::SetStepCount(level), 1);
    // Step1 and Step2 count; Nested, a grandchild of the root, does not.
    EXPECT_EQ(level["components"][0]["totalTask"], 2);
    LevelAuthoring::SetStepCount(level);  // a second run must not double it
    EXPECT_EQ(level["components"][0]["totalTask"], 2);
}

TEST(LevelAuthoringTest, CoinsFollowTheTaskCountTable) {
    // The pairs sit on both sides of the places where the reward changes: 6 tasks still give 150,
    // 7 give 170, and 16 and 40 both give 300.
    for (auto [tasks, coins] : {std::pair{1, 150}, {6, 150}, {7, 170}, {8, 200}, {9, 200}, {10, 240}, {11, 260},
                                {13, 260}, {14, 290}, {15, 290}, {16, 300}, {40, 300}})
        EXPECT_EQ(LevelAuthoring::CoinsForTaskCount(tasks), coins) << tasks;
    json level = LevelWithSteps();
    level["components"][0]["totalTask"] = 15;
    LevelAuthoring::SetCoinsLevel(level);
    EXPECT_EQ(level["components"][0]["coinsReward"], 290);
}

TEST(LevelAuthoringTest, StepCommandsReadTheirPlaceholders) {
    json level = LevelWithSteps();
    EXPECT_EQ(LevelAuthoring::SetNames(level), 1);
    json& put = level["children"][1]["children"][0];
    EXPECT_EQ(put["components"][0]["sortingOrder"], 100);
    EXPECT_EQ(put["children"][0]["components"][0]["sortingOrder"], 99);

    EXPECT_EQ(LevelAuthoring::SetTraySpriteScale(level), 1);
    json& step = level["children"][1]["components"][0];
    EXPECT_FLOAT_EQ(step["TraySpriteScale"]["x"].get<float>(), 0.6f);
    EXPECT_FLOAT_EQ(step["TraySpriteScale"]["y"].get<float>(), 0.7f);

    EXPECT_EQ(LevelAuthoring::SetHandPos(level), 1);
    // x and y come from Place's position [1.5, 2.5], while z keeps the 2 already in ToPos. These
    // numbers are exact in binary, so whole-object equality works; -3.27 is not, hence the float
    // comparison below.
    EXPECT_EQ(step["ToPos"], (json{{"x", 1.5}, {"y", 2.5}, {"z", 2.0}}));
    EXPECT_FLOAT_EQ(step["FromPos"]["y"].get<float>(), -3.27f);
    EXPECT_FLOAT_EQ(step["FromPos"]["x"].get<float>(), 0);
    EXPECT_FLOAT_EQ(step["FromPos"]["z"].get<float>(), 7);  // z stays
}

TEST(LevelAuthoringTest, SetSpritePointsTheHandAtItsOwnRendererWithConstantCurves) {
    json level = LevelWithSteps();
    EXPECT_EQ(LevelAuthoring::SetSprite(level), 1);
    json& hand = level["children"][4]["components"][1];
    EXPECT_EQ(hand["OperationObject"], "#hand");
    json constant = {{"keys", {{{"time", 0}, {"value", 1}}, {{"time", 1}, {"value", 1}}}}};
    EXPECT_EQ(hand["curveFade"], constant);
    EXPECT_EQ(hand["curveScale"], constant);
}

}  // namespace
}  // namespace tc
