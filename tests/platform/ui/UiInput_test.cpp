/*
 * Checks which graphic a point on the screen hits, and that a press reaches the world handler only
 * when no UI graphic takes it. Some tests send whole taps through Input and count what arrives at
 * the recorder; the others ask UiInput::Raycast directly and compare the returned graphic. Points
 * are viewport pixels, with kCentre the middle of the default screen.
 */
#include "platform/ui/UiInput.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

// Stands in for the game world behind the UI: a press counted here is one the UI let through.
struct WorldRecorder : PointerHandler {
    int presses = 0;
    bool OnPointerDown(Vector2) override {
        ++presses;
        return true;
    }
    void OnPointerMove(Vector2) override {}
    void OnPointerUp(Vector2) override {}
    PointerTarget TargetAt(Vector2) const override { return {.layer = PointerTarget::Layer::World, .object = nullptr, .overlay = {}}; }
};

class UiInputTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Input::SetWorldHandler(&world);
    }
    void TearDown() override {
        // Input was given a pointer to a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        Input::SetWorldHandler(nullptr);
        UiTest::TearDown();
    }
    WorldRecorder world;
};

TEST_F(UiInputTest, PressOverAnyRaycastGraphicIsTakenByTheUi) {
    GameObject* canvas = MakeCanvas("Hud");
    MakeRect(canvas, "Backdrop", {0, 0}, {400, 400})->AddComponent<Image>();
    MakeRect(canvas, "Hint", {0, 600}, {400, 100})->AddComponent<Image>()->raycastTarget = false;

    struct Case {
        Vector2 at;
        int worldPresses;
    } cases[] = {
        {kCentre, 0},              // over the backdrop
        {kCentre + Vector2{0, 600}, 1},  // over a graphic that is no raycast target
        {{50, 50}, 1},             // over nothing
    };
    for (const Case& c : cases) {
        // The recorder is shared by the cases, so each starts its count from zero.
        world.presses = 0;
        Tap(c.at);
        EXPECT_EQ(world.presses, c.worldPresses) << c.at.x << "," << c.at.y;
    }
}

TEST_F(UiInputTest, InactiveOrDisabledGraphicsAreNotHit) {
    GameObject* canvas = MakeCanvas("Hud");
    GameObject* panel = MakeRect(canvas, "Panel", {0, 0}, {400, 400});
    Image* img = panel->AddComponent<Image>();
    Frames(1);
    EXPECT_EQ(UiInput::Raycast(kCentre), img);
    // No frame runs between these changes and the raycasts, so a hit must follow the enabled and
    // active state at once. Deactivating the canvas also hides the panel below it, whose own image
    // is enabled again by then.
    img->set_enabled(false);
    EXPECT_EQ(UiInput::Raycast(kCentre), nullptr);
    img->set_enabled(true);
    canvas->SetActive(false);
    EXPECT_EQ(UiInput::Raycast(kCentre), nullptr);
}

TEST_F(UiInputTest, LastDrawnIsOnTopWithinACanvas) {
    GameObject* canvas = MakeCanvas("Hud");
    GameObject* a = MakeRect(canvas, "A", {0, 0}, {400, 400});
    Image* first = a->AddComponent<Image>();
    Image* child = MakeRect(a, "AChild", {0, 0}, {100, 100})->AddComponent<Image>();
    Image* second = MakeRect(canvas, "B", {0, 0}, {200, 200})->AddComponent<Image>();
    Frames(1);
    EXPECT_EQ(UiInput::Raycast(kCentre), second);
    // Drawing order goes from A, AChild, B to B, A, AChild, so the child is now on top at the
    // centre. The point 150 to the right lies outside the child (half width 50) and B (100) but
    // inside A (200).
    second->transform().SetAsFirstSibling();
    EXPECT_EQ(UiInput::Raycast(kCentre), child);
    EXPECT_EQ(UiInput::Raycast(kCentre + Vector2{150, 0}), first);
}

TEST_F(UiInputTest, ScaledViewportMapsThroughTheCanvasScaler) {
    Screen::Set(540, 960);  // half the reference: scale 0.5
    GameObject* canvas = MakeCanvas("Hud");
    Image* img = MakeRect(canvas, "Corner", {-240, -810}, {300, 300})->AddComponent<Image>();  // 150..450 x 0..300 ref
    Frames(1);
    Rect r = Rt(&img->gameObject()).screenRect();
    EXPECT_NEAR(r.x, 75, 1e-3);
    EXPECT_NEAR(r.y, 0, 1e-3);
    EXPECT_NEAR(r.width, 150, 1e-3);
    // The image covers 75..225 x 0..150 in the viewport. In unscaled reference units, 150..450,
    // both answers would be reversed: x = 100 would miss and x = 300 would hit.
    EXPECT_EQ(UiInput::Raycast({100, 50}), img);
    EXPECT_EQ(UiInput::Raycast({300, 50}), nullptr);
}

}  // namespace
}  // namespace tc::test
