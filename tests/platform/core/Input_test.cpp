/*
 * Feeds pointer presses, moves and releases to Input in screen pixels, runs engine frames, and
 * checks which hooks reached each object and what the button polls report. Events are fed before a
 * Frames call and checked after it. A UI handler, when set, is offered a press first, and taking
 * it keeps the press from the colliders but not from the polls.
 */
#include "platform/core/Input.h"

#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"

namespace tc::test {
namespace {

using Events = std::vector<std::string>;
// The positions used below work out at 192 pixels per world unit with y growing upwards: world y
// -2 is 960 - 2 * 192 = 576, and world y 2 is 1344.
constexpr Vector2 kCentre{540, 960};  // world (0, 0) through the fixture's camera
constexpr Vector2 kAside{1000, 1800};  // well away from any collider below

// Takes presses in the lower half of the screen, as a panel there would.
struct LowerHalfUi : PointerHandler {
    Events events;
    bool OnPointerDown(Vector2 p) override {
        // Declining records nothing and leaves the press to the colliders; y 960 itself already
        // lies outside the panel.
        if (p.y >= 960) return false;
        events.push_back("down");
        return true;
    }
    void OnPointerMove(Vector2) override { events.push_back("move"); }
    void OnPointerUp(Vector2) override { events.push_back("up"); }
    PointerTarget TargetAt(Vector2 p) const override { return {.layer = p.y < 960 ? PointerTarget::Layer::Ui : PointerTarget::Layer::None, .object = nullptr, .overlay = {}}; }
};

class InputTest : public PhysicsTest {
protected:
    void TearDown() override {
        // Input may still point at a handler that was a local of the test body and is gone by now.
        Input::SetUiHandler(nullptr);
        PhysicsTest::TearDown();
    }
};

TEST_F(InputTest, PressDragsEveryHeldFrameAndReleasesAnywhere) {
    GameObject& item = Box("Item", {0, 0});
    Frames(1);
    Input::PointerDown(kCentre);
    Frames(1);
    EXPECT_EQ(Log(item), Events{"down"});
    // The frame of the press gave only "down". These two frames give one drag each and the move
    // below gives the third; the release frame adds "up" without a drag.
    Frames(2);  // held without moving
    Input::PointerMove(kAside);
    Frames(1);
    Input::PointerUp(kAside);  // far from the collider
    Frames(2);
    EXPECT_EQ(Log(item), (Events{"down", "drag", "drag", "drag", "up"}));
}

TEST_F(InputTest, PressBesideAColliderOrWithoutACameraReachesNothing) {
    GameObject& item = Box("Item", {0, 0});
    Input::PointerDown(kAside);
    Frames(2);
    // Releasing over the item gives it no "up", because the press began elsewhere.
    Input::PointerUp(kCentre);
    Frames(1);
    camera->SetActive(false);
    Input::PointerDown(kCentre);
    Frames(2);
    EXPECT_TRUE(Log(item).empty());
}

TEST_F(InputTest, OnlyTheTopmostColliderGetsThePress) {
    GameObject& under = Box("Under", {0, 0}, {2, 2});
    GameObject& over = Box("Over", {0, 0}, {2, 2});
    over.transform().set_position({0, 0, -1});
    // Press and release arrive before the same frame; both hooks must still run, with no drag
    // between them.
    Input::PointerDown(kCentre);
    Input::PointerUp(kCentre);
    Frames(1);
    EXPECT_EQ(Log(over), (Events{"down", "up"}));
    EXPECT_TRUE(Log(under).empty());
}

TEST_F(InputTest, UiTakingThePressBlocksTheColliderButThePollStillSeesIt) {
    LowerHalfUi ui;
    Input::SetUiHandler(&ui);
    GameObject& item = Box("Item", {0, -2});  // under the panel: screen y 576
    Input::PointerDown({540, 576});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::PointerMove({540, 600});
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::PointerUp({540, 600});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(ui.events, (Events{"down", "move", "up"}));
    EXPECT_TRUE(Log(item).empty());

    MoveTo(item, {0, 2});  // above the panel the collider gets it
    Input::PointerDown({540, 1344});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Log(item), Events{"down"});
    EXPECT_EQ(ui.events.size(), 3u);
}

TEST_F(InputTest, PollsFollowTheButtonFrameByFrame) {
    struct Frame {
        const char* feed;  // events before the frame: d down, u up
        bool down, held, up;
    };
    int n = 0;
    for (Frame f : {Frame{"", false, false, false}, Frame{"d", true, true, false}, Frame{"", false, true, false},
                    Frame{"u", false, false, true}, Frame{"", false, false, false}, Frame{"du", true, true, true},
                    Frame{"", false, false, false}}) {
        // For "du" the button is already up when the frame runs, yet all three polls must be true
        // in it, so a quick click is not lost.
        for (const char* c = f.feed; *c; ++c) (*c == 'd' ? Input::PointerDown : Input::PointerUp)({10, 20});
        Frames(1);
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down) << "frame " << n;
        EXPECT_EQ(Input::GetMouseButton(0), f.held) << "frame " << n;
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up) << "frame " << n;
        EXPECT_FALSE(Input::GetMouseButtonDown(1));
        ++n;
    }
    EXPECT_EQ(Input::mousePosition(), (Vector3{10, 20, 0}));
}

TEST_F(InputTest, ObjectDeactivatedWhileHeldGetsNoFurtherPointerHooks) {
    GameObject& item = Box("Item", {0, 0});
    Input::PointerDown(kCentre);
    Frames(2);
    item.SetActive(false);
    Frames(1);
    item.SetActive(true);
    // The item is active again, but the frame it spent inactive ended its hold, so this release
    // must not reach it.
    Input::PointerUp(kCentre);
    Frames(1);
    EXPECT_EQ(Log(item), (Events{"down", "drag"}));
}

TEST_F(InputTest, EachEngineStartsWithTheButtonUp) {
    Input::PointerDown(kCentre);
    Frames(1);
    ASSERT_TRUE(Input::GetMouseButton(0));
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3{});
}

}  // namespace
}  // namespace tc::test
