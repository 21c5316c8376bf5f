#include "platform/ui/ScrollRect.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

class ScrollRectTest : public UiTest {
protected:
    // A 400 x 400 view at the centre (y 760..1160) over content 400 x 1200, top-aligned.
    ScrollRect* MakeScroll() {
        GameObject* canvas = MakeCanvas("Levels");
        GameObject* view = MakeRect(canvas, "Scroll", {0, 0}, {400, 400});
        view->AddComponent<Image>();
        GameObject* content = MakeRect(view, "Content", {0, 0}, {400, 1200});
        Rt(content).set_anchorMin({0.5f, 1});
        Rt(content).set_anchorMax({0.5f, 1});
        Rt(content).set_pivot({0.5f, 1});
        Rt(content).set_anchoredPosition({0, 0});
        item = MakeRect(content, "Item", {0, -100}, {100, 100})->AddComponent<Image>();  // near the top
        auto* s = view->AddComponent<ScrollRect>();
        s->content = Ref<RectTransform>(&Rt(content));
        s->horizontal = false;
        return s;
    }
    Image* item = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionSetOutsideIsClamped) {
    ScrollRect* s = MakeScroll();
    struct Case {
        float in, out;
    } cases[] = {{1.1f, 1}, {-0.5f, 0}, {0.4f, 0.4f}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        s->set_verticalNormalizedPosition(c.in);
        EXPECT_NEAR(s->verticalNormalizedPosition(), c.out, 1e-5) << c.in;
    }
    s->set_verticalNormalizedPosition(1.1f);
    EXPECT_NEAR(s->content->anchoredPosition().y, 0, 1e-3) << "top: content's top edge at the view's";
    s->set_verticalNormalizedPosition(-3);
    EXPECT_NEAR(s->content->anchoredPosition().y, 800, 1e-3) << "bottom: scrolled by the hidden 800";
    EXPECT_EQ(s->normalizedPosition(), (Vector2{0, 0}));
}

// A view resized (or just built) is laid out at the next frame; a scroll in the same
// frame measures the content where it will be, not where it was.
TEST_F(ScrollRectTest, AScrollInTheFrameOfAResizeLandsWhereTheLayoutPutsTheContent) {
    ScrollRect* s = MakeScroll();
    s->set_verticalNormalizedPosition(1);
    Frames(1);
    Rt(&s->gameObject()).set_sizeDelta({400, 600});  // y 660..1260 once laid out
    s->set_verticalNormalizedPosition(1);
    Frames(1);
    EXPECT_NEAR(s->content->anchoredPosition().y, 0, 1e-3) << "top: content's top edge at the view's";
    const Rect view = Rt(&s->gameObject()).screenRect(), content = s->content->screenRect();
    EXPECT_NEAR(view.y + view.height, 1260, 1e-3);
    EXPECT_NEAR(content.y + content.height, 1260, 1e-3);
    s->set_verticalNormalizedPosition(0);
    EXPECT_NEAR(s->content->anchoredPosition().y, 600, 1e-3) << "bottom: scrolled by the hidden 600";
}

TEST_F(ScrollRectTest, DraggingMovesContentWithinItsLimits) {
    ScrollRect* s = MakeScroll();
    s->set_verticalNormalizedPosition(1);
    Frames(1);
    Drag(kCentre, kCentre + Vector2{0, 300});
    EXPECT_NEAR(s->content->anchoredPosition().y, 300, 1e-3);
    Drag(kCentre, kCentre + Vector2{0, 900});
    EXPECT_NEAR(s->content->anchoredPosition().y, 800, 1e-3) << "kept inside: the content's bottom reaches the view's";
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0, 1e-5);
}

// A notch moves the content kWheelStep, kept inside its limits; a view that scrolls only
// across takes the wheel's y as x (turned toward the player: on to the right).
TEST_F(ScrollRectTest, TheWheelOverTheViewScrollsItWithinItsLimits) {
    const float step = ScrollRect::kWheelStep;
    struct Case {
        bool across;
        Vector2 notches;
        Vector2 moved;  // of the content's anchored position
    } cases[] = {
        {false, {0, -1}, {0, step}},        {false, {0, -2.5f}, {0, 2.5f * step}}, {false, {0, 1}, {0, 0}},
        {false, {0, -100}, {0, 800}},       {true, {0, -1}, {-step, 0}},          {true, {1, 0}, {-step, 0}},
        {true, {0, -100}, {-800, 0}},       {true, {0, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.across ? "across " : "down ") << c.notches.x << "," << c.notches.y);
        ScrollRect* s = MakeScroll();
        if (c.across) {
            s->horizontal = true;
            s->vertical = false;
            s->content->set_sizeDelta({1200, 400});
            s->content->set_anchorMin({0, 0.5f});
            s->content->set_anchorMax({0, 0.5f});
            s->content->set_pivot({0, 0.5f});
        }
        s->set_normalizedPosition({0, 1});  // left, top
        Frames(1);
        const Vector2 start = s->content->anchoredPosition();
        Input::Wheel(kCentre, c.notches);
        Frames(1);
        const Vector2 moved = s->content->anchoredPosition() - start;
        EXPECT_NEAR(moved.x, c.moved.x, 1e-3);
        EXPECT_NEAR(moved.y, c.moved.y, 1e-3);
        Destroy(s->gameObject().parentObject());
        Frames(1);
    }
}

// Outside every graphic, or with a button between the view and the pointer, the wheel
// still finds the view above what it hits; off the view nothing scrolls.
TEST_F(ScrollRectTest, TheWheelReachesTheViewThroughItsItemsButNotFromOutside) {
    ScrollRect* s = MakeScroll();
    item->gameObject().AddComponent<Button>();
    s->set_verticalNormalizedPosition(0.5f);  // the item in view
    Frames(1);
    const float y = s->content->anchoredPosition().y;
    Input::Wheel(Rt(&item->gameObject()).screenRect().center(), {0, -1});
    Frames(1);
    EXPECT_NEAR(s->content->anchoredPosition().y, y + ScrollRect::kWheelStep, 1e-3) << "over the item";
    Input::Wheel({kCentre.x, 100}, {0, -1});
    Frames(1);
    EXPECT_NEAR(s->content->anchoredPosition().y, y + ScrollRect::kWheelStep, 1e-3) << "below the view";
}

TEST_F(ScrollRectTest, DragStartedOnAButtonScrollsInsteadOfClicking) {
    ScrollRect* s = MakeScroll();
    int clicks = 0;
    item->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    s->set_verticalNormalizedPosition(0.5f);  // the item in view
    Frames(1);
    Vector2 onItem = Rt(&item->gameObject()).screenRect().center();
    Tap(onItem);
    EXPECT_EQ(clicks, 1);
    Drag(onItem, onItem + Vector2{0, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(s->content->anchoredPosition().y, 400 + 200, 1e-3);
}

TEST_F(ScrollRectTest, ContentOutsideTheViewportCannotBeHitAndIsClippedWhenDrawn) {
    ScrollRect* s = MakeScroll();
    s->set_verticalNormalizedPosition(0);  // the item is scrolled out above the view
    Frames(1);
    Vector2 itemCentre = Rt(&item->gameObject()).screenRect().center();
    EXPECT_GT(itemCentre.y, 1160);
    EXPECT_FALSE(item->Raycast(itemCentre));
    Rect clip;
    ASSERT_TRUE(ScrollRect::ClipFor(item->gameObject(), clip));
    EXPECT_NEAR(clip.y, 760, 1e-3);
    EXPECT_NEAR(clip.height, 400, 1e-3);
}

TEST_F(ScrollRectTest, DataWithoutContentIsRejected) {
    RecordingCheck check;
    ScrollRect s;
    s.ValidateData(check);
    EXPECT_EQ(check.fields, std::vector<std::string>{"content"});
}

}  // namespace
}  // namespace tc::test
