/*
 * Checks the movable pieces of a level one by one: a dragged item, the helping hand, a ring that
 * an item touches, and the camera zoom. Each test opens the gameplay scene and steps a frame so
 * that the level has started, then acts through pointer input or direct calls on the managers.
 * Positions, scales and timers are read after a measured stretch of game time, often just before
 * and just after the moment a change is due.
 */
#include "level/DragItemHandler.h"

#include "level/Camera_Manager.h"
#include "level/HelpingHand.h"
#include "level/LevelScene.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"

namespace tc {
namespace {

class LevelPiecesTest : public test::LevelScene {};

TEST_F(LevelPiecesTest, PressGrowsTheItemUnlessHaltedAndReleaseAlwaysSendsItHome) {
    OpenGameplay(1);
    Frames(1);
    GameObject& item = InScene("Tray/Instrument");
    // The tray is switched on and placed by hand, so the item can be pressed without playing up to
    // a tray step.
    Gm().trayObj->SetActive(true);
    Gm().trayObj->transform().set_position({0, 0, 0});
    item.AddComponent<BoxCollider2D>();
    auto& drag = Get<DragItemHandler>(item);
    // The scale the item returns to on release; a press takes it from here to 0.95.
    drag.startScale = 0.8f;
    Frames(1);
    const Vector3 home = item.transform().position();

    Input::PointerDown(ScreenOf(home));
    Run(0.3);
    EXPECT_NEAR(item.transform().localScale().x, 0.95f, 1e-4);
    Input::PointerUp(ScreenOf(home));
    Run(0.3);
    EXPECT_NEAR(item.transform().localScale().x, 0.8f, 1e-4);

    // Halted: the press neither grows nor moves it; the release still sends it home.
    Gm().IsGamePlayHalted = true;
    Input::PointerDown(ScreenOf(home));
    Frames(1);
    // A finger moved one unit each way would carry the item along if play weren't halted.
    Input::PointerMove(ScreenOf(home + Vector3{1, 1, 0}));
    Run(0.3);
    EXPECT_EQ(item.transform().position(), home);
    EXPECT_NEAR(item.transform().localScale().x, 0.8f, 1e-4);
    Input::PointerUp(ScreenOf(home + Vector3{1, 1, 0}));
    Run(0.3);
    EXPECT_EQ(item.transform().position(), home);
}

TEST_F(LevelPiecesTest, HelpingHandWaitsItsDelayUnseenThenLoopsFromStartToTarget) {
    OpenGameplay(1);
    Frames(1);
    Gm().handParent->SetActive(true);
    HelpingHand& hand = *Gm().Hand;
    const double start = Now();
    Gm().ActiveHelpinhHand({0, -3.27f}, {0, 1.73f}, false);  // 5 units at 5 units a second
    SpriteRenderer& sprite = Get<SpriteRenderer>(hand.gameObject());
    // Stops just short of the delay; the 0.1 s that follows carries the hand past it.
    Run(0.45);  // the hand's delay is 0.5 s
    EXPECT_FALSE(sprite.enabled());
    EXPECT_EQ(hand.transform().localPosition(), (Vector3{0, -3.27f, 0}));
    Run(0.1);
    EXPECT_TRUE(sprite.enabled());
    // A new loop is recognised by the hand being back near its start at -3.27 with its timer at 0.
    double arrived = RunUntil([&] { return hand.transform().localPosition().y < -3.2f && hand.timer == 0; }, 2);
    ASSERT_GT(arrived, 0);
    // Without the 0.5 s delay, 4.8 units at 5 units a second take 0.96 s, and the rest is frame
    // rounding.
    EXPECT_NEAR(arrived - start - 0.5, 0.97, 0.05);  // 4.8 units to come within 0.2 of the target
}

TEST_F(LevelPiecesTest, PulseWithConstantCurvesKeepsScaleOneAndStaysAtTheStart) {
    OpenGameplay(1);
    Frames(1);
    Gm().handParent->SetActive(true);
    HelpingHand& hand = *Gm().Hand;
    Gm().ActiveHelpinhHand({1, 2}, {3, 4}, true);
    Run(3);
    EXPECT_EQ(hand.transform().localPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(hand.OperationObject->transform().localScale(), (Vector3{1, 1, 0}));
    // The timer leaves out the delay: 3 s run less 0.5 s waiting gives 2.5.
    EXPECT_NEAR(hand.timer, 2.5f, 0.02f);  // the fade value 1 never restarts the pulse
}

TEST_F(LevelPiecesTest, AnItemTouchingARingHidesItAndStaysUnderTheFinger) {
    OpenGameplay();
    Frames(1);
    Ref<GameObject> ring = GameObject::Create("Ring");
    ring->set_tag("Ring");
    ring->transform().set_position({2, 1, 0});
    ring->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    GameObject& pill = InLevel("Pill");
    Input::PointerDown(ScreenOf({2, -1, 0}));
    Frames(1);
    // Ten steps of 0.2 take the finger from y -1 to the ring at y 1, with a frame after each so
    // that the contact can be noticed.
    for (int i = 1; i <= 10; ++i) {
        Input::PointerMove(ScreenOf({2, -1 + 0.2f * i, 0}));
        Frames(1);
    }
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_NEAR(pill.transform().position().y, 1, 1e-4);
    Input::PointerUp(ScreenOf({2, 1, 0}));
    Frames(1);
}

TEST_F(LevelPiecesTest, ZoomUsesTheStoredTimeOrANewOneAndStaysWithoutZoomBack) {
    OpenGameplay(1);
    Frames(1);
    Run(2);  // the level-start zoom is over
    Camera_Manager& cm = *Gm().camera_main;
    Camera& cam = *cm.cam;
    // The start size 3 applies at once, and the 1.5 s is stored in cm.time for later calls that
    // pass 0.
    cm.ZoomingIn({1, 2, -10}, 3, 4, 1.5f, false);
    EXPECT_FLOAT_EQ(cam.orthographicSize, 3);
    EXPECT_FLOAT_EQ(cm.time, 1.5f);
    Run(1.0);
    EXPECT_LT(cam.orthographicSize, 4);
    // 1.6 s in all, just past the 1.5 s zoom; without zoom back the camera keeps its end size and
    // place.
    Run(0.6);
    EXPECT_FLOAT_EQ(cam.orthographicSize, 4);
    EXPECT_EQ(cam.transform().position(), (Vector3{1, 2, -10}));
    cm.ZoomingIn({0, 1, -10}, 3, 4, 0, true);  // 0: the stored 1.5 s, then back to rest
    Run(1.4);
    EXPECT_LT(cam.orthographicSize, 4);
    // Again 1.6 s in all. Size and position are both back at their defaults by then, so the return
    // takes no second 1.5 s.
    Run(0.2);
    EXPECT_FLOAT_EQ(cam.orthographicSize, cm.defaultOrthoSize);
    EXPECT_EQ(cam.transform().position(), cm.defaultPos);
}

}  // namespace
}  // namespace tc
