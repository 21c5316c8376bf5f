/*
 * Exercises the slider from its value outwards and from the pointer inwards. Setting a value
 * clamps it, rounds it if asked, and notifies handlers when it has changed; a frame then places
 * the fill and the handle. A press or drag goes the other way, turning a screen position into a
 * value. Data checks report the offending field by name.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/Image.h"
#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

class SliderTest : public UiTest {
protected:
    // A 600 x 60 bar at the centre (x 240..840) with a fill area and a 40 px handle.
    Slider* MakeSlider() {
        GameObject* canvas = MakeCanvas("Settings");
        GameObject* bar = MakeRect(canvas, "Volume", {0, 0}, {600, 60});
        bar->AddComponent<Image>();
        // Stretched over the whole bar with no margin, so the value range maps onto the full 600
        // pixels that the tests reckon with.
        GameObject* area = MakeRect(bar, "Area", {0, 0}, {0, 0});
        Rt(area).set_anchorMin({0, 0});
        Rt(area).set_anchorMax({1, 1});
        GameObject* fill = MakeRect(area, "Fill", {0, 0}, {0, 0});
        fill->AddComponent<Image>();
        GameObject* handle = MakeRect(area, "Handle", {0, 0}, {40, 60});
        handle->AddComponent<Image>();
        auto* s = bar->AddComponent<Slider>();
        s->fillRect = Ref<RectTransform>(&Rt(fill));
        s->handleRect = Ref<RectTransform>(&Rt(handle));
        return s;
    }
};

TEST_F(SliderTest, ValueChangedPassesTheSliderToItsHandler) {
    Slider* s = MakeSlider();
    std::vector<std::pair<Slider*, float>> seen;
    s->onValueChanged.AddListener([&](Slider& sl) { seen.emplace_back(&sl, sl.value()); });
    s->set_value(0.25f);
    s->set_value(0.25f);  // unchanged: no notice
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, s);
    EXPECT_FLOAT_EQ(seen[0].second, 0.25f);
}

TEST_F(SliderTest, NestedSetInsideTheHandlerNotifiesAgain) {
    Slider* s = MakeSlider();
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](Slider& sl) {
        seen.push_back(sl.value());
        // The nested set stores exactly 0.1, which is not below the limit, so the handler runs
        // once more and stops.
        if (sl.value() < 0.1f) sl.set_value(0.1f);
    });
    s->set_value(0.5f);
    s->set_value(0.02f);
    // 0.02 is reported before its correction to 0.1, because the handler records the value before
    // setting a new one.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.02f, 0.1f}));
    EXPECT_FLOAT_EQ(s->value(), 0.1f);
}

TEST_F(SliderTest, ValueIsClampedAndRoundedWithWholeNumbers) {
    Slider* s = MakeSlider();
    // The minimum keeps its default, so the range is 0 to 10.
    s->set_maxValue(10);
    struct Case {
        bool whole;
        float in, out;
    } cases[] = {{false, -3, 0}, {false, 12, 10}, {false, 4.4f, 4.4f}, {true, 4.4f, 4}, {true, 4.6f, 5}, {true, 99, 10}};
    for (const Case& c : cases) {
        // Set before the value so that rounding applies to it: 4.4 becomes 4, 4.6 becomes 5, and
        // 99 is still held to 10.
        s->set_wholeNumbers(c.whole);
        s->set_value(c.in);
        EXPECT_FLOAT_EQ(s->value(), c.out) << c.in << (c.whole ? " whole" : "");
    }
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    Slider* s = MakeSlider();
    s->set_value(0.75f);
    // The fill and handle are measured after a frame: 0.75 of 600 is 450, so the fill runs from
    // 240 to 690 and the handle's centre sits at 690.
    Frames(1);
    Rect fill = s->fillRect->screenRect();
    EXPECT_NEAR(fill.x, 240, 1e-3);
    EXPECT_NEAR(fill.width, 450, 1e-3);
    EXPECT_NEAR(s->handleRect->screenRect().center().x, 240 + 450, 1e-3);
}

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheBar) {
    Slider* s = MakeSlider();
    Frames(1);
    // (390 - 240) / 600 = 0.25.
    Input::PointerDown({390, 960});  // a quarter of the bar
    Frames(1);
    EXPECT_NEAR(s->value(), 0.25f, 1e-4);
    // The bar ends at 840. The drag goes on beyond it, and the value stops at the maximum.
    Input::PointerMove({1000, 960});  // past the end
    Frames(1);
    EXPECT_NEAR(s->value(), 1.0f, 1e-4);
    Input::PointerUp({1000, 960});
    Frames(1);
}

TEST_F(SliderTest, DataWithMinimumAboveMaximumIsRejected) {
    Slider s;
    RecordingCheck ok;
    s.ValidateData(ok);
    EXPECT_TRUE(ok.fields.empty());
    // The setter accepts a minimum above the maximum; it is ValidateData that reports it.
    s.set_minValue(5);  // maximum stays 1
    RecordingCheck bad;
    s.ValidateData(bad);
    EXPECT_EQ(bad.fields, std::vector<std::string>{"minValue"});
}

}  // namespace
}  // namespace tc::test
