/*
 * Checks the camera's mapping between screen pixels and world points, the letterboxing of a window
 * to 9:16, and the choice of the main camera. Make creates a camera object at a given position,
 * and Screen::Set gives the viewport its size. The conversion cases run both ways, so an error in
 * either direction shows.
 */
#include "platform/graphics/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "support/EngineTest.h"

namespace tc::test {
namespace {

class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterCameraType();
    }
    void TearDown() override {
        // The screen size outlives a test, and the view size test relies on 1080 x 1920 without
        // setting it.
        Screen::Set(1080, 1920);
        EngineTest::TearDown();
    }
    Camera& Make(const std::string& name, Vector3 at, float size = 5) {
        Ref<GameObject> g = GameObject::Create(name);
        g->transform().set_position(at);
        auto* c = g->AddComponent<Camera>();
        c->orthographicSize = size;
        return *c;
    }
};

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(CameraTest, ScreenToWorldOnAnyViewport) {
    struct Case {
        const char* name;
        int w, h;
        Vector3 screen, world;  // camera at (2, 3, -10), size 5
    };
    // Size 5 is half the view's height, so half the width is 5 * 1080 / 1920 = 2.8125. Pixels
    // count from the bottom left, and the screen z is the distance in front of the camera: 10 from
    // z = -10 lands on 0.
    for (const Case& c : {
             Case{"portrait centre", 1080, 1920, {540, 960, 10}, {2, 3, 0}},
             Case{"portrait bottom-left", 1080, 1920, {0, 0, 0}, {2 - 2.8125f, -2, -10}},
             Case{"portrait top-right", 1080, 1920, {1080, 1920, 0}, {2 + 2.8125f, 8, -10}},
             Case{"square top-left", 1000, 1000, {0, 1000, 0}, {-3, 8, -10}},
             Case{"small portrait quarter", 540, 960, {405, 240, 0}, {2 + 1.40625f, 0.5f, -10}},
             // a landscape window letterboxed to a 9:16 viewport of 608 x 1080
             Case{"letterboxed viewport right edge", 608, 1080, {608, 540, 0}, {2 + 5 * 608.0f / 1080, 3, -10}},
         }) {
        Screen::Set(c.w, c.h);
        Camera& cam = Make("cam", {2, 3, -10});
        ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world, c.name);
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, std::string(c.name) + " back");
        Destroy(&cam.gameObject());
        Frames(1);
    }
}

TEST_F(CameraTest, ViewSizeFollowsOrthographicSizeAndRotation) {
    Camera& cam = Make("cam", {0, 0, -10}, 2);
    // Half the width is now 2 * 1080 / 1920 = 1.125.
    ExpectNear(cam.ScreenToWorldPoint({1080, 1920, 0}), {1.125f, 2, -10}, "size 2");
    cam.transform().set_eulerAngles({0, 0, 90});
    // The middle of the right edge lies 1.125 along the camera's own x axis, which a quarter turn
    // points up the world's y.
    ExpectNear(cam.ScreenToWorldPoint({1080, 960, 0}), {0, 1.125f, -10}, "turned a quarter");
}

TEST_F(CameraTest, WindowPixelsMapToTheLetterboxedViewport) {
    struct Case {
        const char* name;
        int w, h;
        Rect viewport;
        Vector2 window, inViewport;
    };
    // Window y runs down and viewport y runs up, so window (0, 0) becomes (0, 960). At 1920 x 1080
    // the 9:16 width of 607.5 becomes 608, leaving bars of (1920 - 608) / 2 = 656. A point in a
    // bar is not clamped: 100 - 656 = -556.
    for (const Case& c : {
             Case{"exact 9:16", 540, 960, {0, 0, 540, 960}, {0, 0}, {0, 960}},
             Case{"landscape: bars left and right", 1920, 1080, {656, 0, 608, 1080}, {656, 1080}, {0, 0}},
             Case{"landscape centre", 1920, 1080, {656, 0, 608, 1080}, {960, 540}, {304, 540}},
             Case{"tall: bars above and below", 540, 1200, {0, 120, 540, 960}, {270, 600}, {270, 480}},
             Case{"in the left bar", 1920, 1080, {656, 0, 608, 1080}, {100, 540}, {-556, 540}},
         }) {
        Rect v = Camera::LetterboxViewport(c.w, c.h);
        EXPECT_EQ((std::vector<float>{v.x, v.y, v.width, v.height}),
                  (std::vector<float>{c.viewport.x, c.viewport.y, c.viewport.width, c.viewport.height}))
            << c.name;
        EXPECT_EQ(Camera::WindowToViewport(c.window, c.w, c.h), c.inViewport) << c.name;
    }
}

TEST_F(CameraTest, MainIsTheFirstActiveTaggedCameraElseTheFirstActive) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = Make("first", {});
    Camera& tagged = Make("tagged", {});
    // Without a tag the camera made first wins; the tag then outranks that order.
    EXPECT_EQ(Camera::main(), &first);
    tagged.gameObject().set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    first.set_enabled(false);
    // The tagged camera's object is still inactive and the other camera is now disabled, so none
    // is left.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace tc::test
