#include "platform/backend/sdl/WindowMapping.h"

#include <gtest/gtest.h>

#include "platform/graphics/Camera.h"

namespace tc {
namespace {

struct Case {
    const char* name;
    int windowW, windowH;  // points
    int outputW, outputH;  // pixels
    Vector2 point;         // window points, y down
    Vector2 inViewport;    // viewport pixels, y up
};

TEST(WindowMappingTest, WindowPointsLandOnTheViewportPixelUnderThem) {
    for (const Case& c : {
             Case{"9:16 top-left", 540, 960, 540, 960, {0, 0}, {0, 960}},
             Case{"9:16 bottom-right", 540, 960, 540, 960, {540, 960}, {540, 0}},
             Case{"two pixels a point", 540, 960, 1080, 1920, {270, 480}, {540, 960}},
             Case{"two pixels a point, corner", 540, 960, 1080, 1920, {0, 0}, {0, 1920}},
             Case{"wide: left edge of the picture", 900, 700, 900, 700, {253, 0}, {0, 700}},
             Case{"wide: in the left bar", 900, 700, 900, 700, {100, 350}, {-153, 350}},
             Case{"wide, two pixels a point", 900, 700, 1800, 1400, {450, 350}, {394, 700}},
             Case{"tall: picture centre", 400, 1000, 400, 1000, {200, 500}, {200, 355}},
             Case{"tall: in the top bar", 400, 1000, 400, 1000, {200, 100}, {200, 755}},
             // A window reported without area must not divide by zero.
             Case{"window without area", 0, 0, 540, 960, {10, 10}, {10, 950}},
         }) {
        EXPECT_EQ(WindowPointToViewport(c.point, c.windowW, c.windowH, c.outputW, c.outputH), c.inViewport) << c.name;
    }
}

// A button in the middle of the picture stays under the pointer however the window
// is sized or the display is dense.
TEST(WindowMappingTest, TheWindowCentreIsTheViewportCentreAtAnySize) {
    for (int density : {1, 2, 3}) {
        for (auto [w, h] : {std::pair{540, 960}, {1280, 720}, {333, 1001}, {1000, 1000}, {91, 160}}) {
            Rect v = Camera::LetterboxViewport(w * density, h * density);
            Vector2 at = WindowPointToViewport({w / 2.0f, h / 2.0f}, w, h, w * density, h * density);
            EXPECT_NEAR(at.x, v.width / 2, 1.0f) << w << "x" << h << " @" << density;
            EXPECT_NEAR(at.y, v.height / 2, 1.0f) << w << "x" << h << " @" << density;
        }
    }
}

}  // namespace
}  // namespace tc
