/*
 * Taps items by id and checks that they are accepted only in the order of the display list. A
 * right tap moves on to the next item, a wrong one leaves the expected item as it was, and the
 * last right tap completes the sub-step at once with the report a second later. Depending on
 * items_sliding, items either slide in and out or grow and shrink in place, and the timed tests
 * sample positions and scales between those movements. Make builds, starts and steps one frame
 * before a test taps anything.
 */
#include "substeps/PressCorrectItem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/graphics/SpriteRenderer.h"
#include "substeps/SubstepScene.h"

namespace tc {
namespace {

using nlohmann::json;

// Items "I0".."I2" with ids 4, 2, 7, the indicator, and the controllers.
class PressCorrectItemTest : public test::SubstepScene {
protected:
    void SetUp() override {
        SubstepScene::SetUp();
        UseControllers();
    }
    void Make(json fields = json::object()) {
        // The ids 4, 2, 7 are neither sorted nor equal to their indices, so only the list position
        // can give the order. Items wait at x = 5, enter at 0 and leave to -5.
        json f = {{"type", "PressCorrectItem"},
                  {"answer_indicator", "#indicator"},
                  {"itemsOnDisplay", {{{"item_Sprite", "#i0"}, {"item_Id", 4}},
                                      {{"item_Sprite", "#i1"}, {"item_Id", 2}},
                                      {{"item_Sprite", "#i2"}, {"item_Id", 7}}}},
                  {"targetPos", {{"x", 0}, {"y", 1}}},
                  {"slideOutPos", {{"x", -5}, {"y", 1}}}};
        // Applied last, so a test's values win over the defaults above.
        f.update(fields);
        json objects = Controllers();
        for (int i = 0; i < 3; ++i)
            objects.push_back({{"name", "I" + std::to_string(i)}, {"id", "i" + std::to_string(i)},
                               {"transform", {{"position", {5, 1, 0}}}}});
        objects.push_back({{"name", "Indicator"}, {"id", "indicator"}, {"components", {{{"type", "SpriteRenderer"}}}}});
        Build(Level(f, objects));
        Start();
        Frames(1);
    }
    PressCorrectItem& Sub() { return Get<PressCorrectItem>("Sub"); }
    // The indicator's flash right after a tap: 'g', 'r', or '-' for none.
    char Tap(int id) {
        // Transparent white matches neither flash. Without this reset, the color left by an
        // earlier tap could be read as the answer to this one.
        Get<SpriteRenderer>("Indicator").color = {1, 1, 1, 0};
        Sub().AnswerButtonPressed(id);
        const Color c = Get<SpriteRenderer>("Indicator").color;
        if (c == Color{0, 1, 0, 1}) return 'g';
        if (c == Color{1, 0, 0, 1}) return 'r';
        return '-';
    }
    Vector3 Pos(int i) { return Obj("I" + std::to_string(i)).transform().localPosition(); }
    float Scale(int i) { return Obj("I" + std::to_string(i)).transform().localScale().x; }
};

TEST_F(PressCorrectItemTest, ItemsMustBeTappedInOrderAndTheStepHearsOneSecondAfterTheLast) {
    Make();
    std::string flashes;
    // 2 comes too early (red), 4 is right, the second 4 is no longer expected (red), then 2 and 7
    // are right: "rgrgg".
    for (int id : {2, 4, 4, 2}) {
        flashes += Tap(id);
        Run(0.2);
    }
    const double last = Now();
    flashes += Tap(7);
    EXPECT_EQ(flashes, "rgrgg");
    EXPECT_TRUE(Sub().IsSubStepCompleted());
    const double at = RunUntilReport(3);
    EXPECT_NEAR(at - last, 1, 1.5 * kDt);
    EXPECT_EQ(Get<SpriteRenderer>("Indicator").color.a, 0);  // the flash is over by then
    Run(2);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(PressCorrectItemTest, RightTapsSoundTwiceWrongOnesOnceAndLateOnesNotAtAll) {
    Make();
    struct Case {
        int id;
        std::vector<std::string> sounds;
        char flash;
    };
    // Id 1 belongs to no item and gets the click alone; a right tap has the step sound before its
    // click. The first 7 completes the sub-step, so the taps after it give neither sound nor
    // flash.
    const std::vector<Case> taps = {{1, {"snd/click.wav"}, 'r'},
                                    {4, {"snd/step.wav", "snd/click.wav"}, 'g'},
                                    {2, {"snd/step.wav", "snd/click.wav"}, 'g'},
                                    {7, {"snd/step.wav", "snd/click.wav"}, 'g'},
                                    {7, {}, '-'},
                                    {3, {}, '-'}};
    for (const Case& c : taps) {
        SCOPED_TRACE(c.id);
        Trace::ClearCaptured();
        EXPECT_EQ(Tap(c.id), c.flash);
        EXPECT_EQ(Sounds(), c.sounds);
        // Short enough that both late taps fall within the second before the report, so it is
        // completion and not the report that silences them.
        Run(0.1);
    }
}

TEST_F(PressCorrectItemTest, SlidingItemsEnterAndLeaveOnTheirDelays) {
    Make({{"items_sliding", true}});
    // One frame has already passed in Make, so this stops just short of the 1 s entrance delay.
    Run(0.95);
    EXPECT_EQ(Pos(0).x, 5);  // still waiting: the entrance starts 1 s after activation
    Run(0.6);
    EXPECT_NEAR(Pos(0).x, 0, 1e-4);
    Tap(4);
    Run(0.14);
    EXPECT_NEAR(Pos(0).x, 0, 1e-4);  // leaves after 0.15 s
    // Now 0.24 s after the tap: item 0 is on its way out, while item 1 still waits for its 0.5 s.
    Run(0.1);
    EXPECT_LT(Pos(0).x, -0.01f);
    EXPECT_EQ(Pos(1).x, 5);  // enters after 0.5 s
    Run(0.3);
    EXPECT_LT(Pos(1).x, 4.99f);
    // About 1.04 s after the tap both slides are over. Item 2 has not moved because item 1 is
    // still unanswered.
    Run(0.5);
    EXPECT_NEAR(Pos(0).x, -5, 1e-4);
    EXPECT_NEAR(Pos(1).x, 0, 1e-4);
    EXPECT_EQ(Pos(2).x, 5);
}

TEST_F(PressCorrectItemTest, InPlaceItemsGrowWhenExpectedAndShrinkWhenAnswered) {
    Make();
    Run(1.55);
    EXPECT_NEAR(Scale(0), 1.2f, 1e-4);
    EXPECT_EQ(Scale(1), 1);
    Tap(4);
    Run(0.25);
    EXPECT_GT(Scale(1), 1.01f);  // both at once
    EXPECT_LT(Scale(0), 1.19f);
    Run(0.3);
    EXPECT_NEAR(Scale(1), 1.2f, 1e-4);
    EXPECT_NEAR(Scale(0), 1, 1e-4);
    Tap(2);
    // No time passes between these taps, so item 2 is answered before it has grown and must still
    // reach 1.2.
    Tap(7);  // the last answer: the last item keeps its size
    Run(1);
    EXPECT_NEAR(Scale(2), 1.2f, 1e-4);
    EXPECT_NEAR(Scale(1), 1, 1e-4);
}

TEST_F(PressCorrectItemTest, ItemListsTheTapsCannotWalkAreRejectedAtLoad) {
    struct Case {
        json fields;
        const char* field;
    };
    // Three items allow stepsCompleted from 0 to 2; 3 and -1 lie just outside that range.
    for (const Case& c : {Case{{{"itemsOnDisplay", json::array()}}, "itemsOnDisplay"},
                          Case{{{"stepsCompleted", 3}}, "stepsCompleted"},
                          Case{{{"stepsCompleted", -1}}, "stepsCompleted"}}) {
        json f = {{"type", "PressCorrectItem"},
                  {"itemsOnDisplay", {{{"item_Sprite", "#x"}, {"item_Id", 1}}, {{"item_Sprite", "#x"}, {"item_Id", 2}},
                                      {{"item_Sprite", "#x"}, {"item_Id", 3}}}}};
        f.update(c.fields);
        const std::string why = Rejection(Level(f, {{{"name", "X"}, {"id", "x"}}}));
        EXPECT_NE(why.find(c.field), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace tc
