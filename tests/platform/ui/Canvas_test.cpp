#include "platform/ui/Canvas.h"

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
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"menu_Canvas", true},
                                                               {"shop_Canvas", true},
                                                               {"shop_Canvas", false},
                                                               {"menu_Canvas", false},
                                                               {"shop_Canvas", true}}));
}

TEST_F(CanvasTest, ScalerMapsReferencePixelsToTheViewport) {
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
    Rt(full).set_anchorMin({0, 0});
    Rt(full).set_anchorMax({1, 1});
    Frames(1);
    Rect r = Rt(full).screenRect();
    EXPECT_NEAR(r.width, 540, 1e-3);
    EXPECT_NEAR(r.height, 960, 1e-3);
    EXPECT_NEAR(Rt(full).rect().width, 1080, 1e-3) << "laid out in reference pixels";
}

}  // namespace
}  // namespace tc::test
