/*
 * Checks the screen events a canvas writes when it is shown or hidden, and how a root canvas is
 * scaled and fitted to the viewport. The fit is observed through a child stretched over the whole
 * canvas: its screen rectangle must equal the viewport once a frame has run.
 */
#include "platform/ui/Canvas.h"

#include <functional>
#include <vector>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ShowingAndHidingWritesScreenEvents) {
    GameObject* menu = MakeCanvas("menu_Canvas");
    GameObject* shop = MakeCanvas("shop_Canvas");
    shop->SetActive(false);
    menu->SetActive(false);
    shop->SetActive(true);
    shop->SetActive(true);  // already shown: nothing
    std::vector<std::pair<std::string, bool>> seen;
    for (auto& e : Trace::EventsOf("screen")) seen.emplace_back(e["name"], e["shown"]);
    // The first two entries come from MakeCanvas, since a new canvas is shown at once. Of the five
    // SetActive calls below them, only the four...
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"menu_Canvas", true},
                                                               {"shop_Canvas", true},
                                                               {"shop_Canvas", false},
                                                               {"menu_Canvas", false},
                                                               {"shop_Canvas", true}}));
}

TEST_F(CanvasTest, ScalerMapsReferencePixelsToTheViewport) {
    // The reference size is 1080 x 1920. At 1080 x 960 a match of 0 takes the width ratio, 1, and
    // a match of 1 takes the height ratio, 960 / 1920 = 0.5.
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {{1080, 1920, 0.5f, 1}, {540, 960, 0.5f, 0.5f}, {1080, 960, 0, 1}, {1080, 960, 1, 0.5f}};
    for (const Case& c : cases) {
        CanvasScaler s;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ScaleFor(static_cast<float>(c.w), static_cast<float>(c.h)), c.scale, 1e-5) << c.w << "x" << c.h;
    }
    Screen::Set(540, 960);
    GameObject* canvas = MakeCanvas("Hud");
    GameObject* full = MakeRect(canvas, "Full", {0, 0}, {0, 0});
    // Anchors at 0 and 1 with a size of 0 stretch the child over its whole parent.
    Rt(full).set_anchorMin({0, 0});
    Rt(full).set_anchorMax({1, 1});
    Frames(1);
    Rect r = Rt(full).screenRect();
    EXPECT_NEAR(r.width, 540, 1e-3);
    EXPECT_NEAR(r.height, 960, 1e-3);
    // screenRect is in screen pixels, while rect is in canvas units: 540 / 0.5 = 1080.
    EXPECT_NEAR(Rt(full).rect().width, 1080, 1e-3) << "laid out in reference pixels";
}

// The fit is skipped while nothing it depends on changed: after any change to the
// screen or to the canvas's own rectangle, the next frame puts it back over the viewport.
TEST_F(CanvasTest, RootCanvasIsRefittedAfterEveryChangeOfScreenOrRectangle) {
    GameObject* canvas = MakeCanvas("Hud");
    GameObject* full = MakeRect(canvas, "Full", {0, 0}, {0, 0});
    Rt(full).set_anchorMin({0, 0});
    Rt(full).set_anchorMax({1, 1});
    RectTransform& rt = Rt(canvas);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on one another, with nothing reset in between, so each one starts from the
    // canvas as the last fit left it. The first entry checks the initial fit.
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"a smaller screen", [] { Screen::Set(540, 960); }},
        {"its scale", [&] { rt.set_localScale({2, 2, 1}); }},
        {"its position", [&] { rt.set_localPosition({10, 20, 5}); }},
        {"its rotation", [&] { rt.set_localEulerAngles({0, 0, 30}); }},
        {"its size", [&] { rt.set_sizeDelta({100, 100}); }},
        {"its anchors", [&] { rt.set_anchorMin({0.2f, 0.2f}); }},
        {"its pivot", [&] { rt.set_pivot({0, 1}); }},
        {"its anchored position", [&] { rt.set_anchoredPosition({-30, 40}); }},
        {"a wider screen", [] { Screen::Set(1080, 960); }},
        {"the screen back", [] { Screen::Set(1080, 1920); }},
    };
    for (const Change& c : changes) {
        c.apply();
        Frames(1);
        Rect r = Rt(full).screenRect();
        for (auto [got, want] : {std::pair{r.x, 0.f}, {r.y, 0.f}, {r.width, static_cast<float>(Screen::width())},
                                 {r.height, static_cast<float>(Screen::height())}})
            EXPECT_NEAR(got, want, 1e-2f) << "after " << c.what;
        // The position change sets z to 5, which the screen rectangle would not reveal, so depth
        // is checked separately.
        EXPECT_NEAR(rt.localPosition().z, 0, 1e-4f) << "after " << c.what;
    }
}

}  // namespace
}  // namespace tc::test
