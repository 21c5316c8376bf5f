#include "platform/backend/sdl/SdlSoftwareFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Asset.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff;

class SdlRendererTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterGraphicsTypes();
        oldRoot_ = Assets::Root();
        Assets::SetRoot(std::filesystem::path(TC_SOURCE_DIR) / "tests/fixtures/graphics");
        Assets::ClearCache();
    }
    void TearDown() override {
        UiTest::TearDown();
        Assets::ClearCache();
        Assets::SetRoot(oldRoot_);
    }
    std::filesystem::path oldRoot_;
};

// quadrants.svg is 100 x 30. At these widths its raster comes out a pixel off the
// picture's aspect, which once pushed a texture coordinate past 1 and SDL dropped
// the draw (the menu background and Play button vanished); 100 and 300 draw either way.
TEST_F(SdlRendererTest, SvgPicturesDrawUprightAtEveryRasterSize) {
    for (float width : {48.2f, 57.9f, 100.0f, 144.0f, 300.0f}) {
        SCOPED_TRACE(testing::Message() << "drawn " << width << " wide");
        engine = std::make_unique<Engine>();
        SdlSoftwareFrame frame(540, 960);
        float height = width * 0.3f;  // frame pixels; the canvas counts two units to a pixel
        Image* img = MakeRect(MakeCanvas("Canvas"), "Picture", {0, 0}, {2 * width, 2 * height})->AddComponent<Image>();
        img->sprite = Assets::Load<Sprite>("sprites/quadrants.svg");
        frame.Draw();
        int cx = 270, cy = 480;  // frame centre, y from the top
        int dx = static_cast<int>(width / 4), dy = static_cast<int>(std::ceil(height / 4));
        EXPECT_EQ(frame.At(cx - dx, cy - dy), kRed) << "top left";
        EXPECT_EQ(frame.At(cx + dx, cy - dy), kGreen) << "top right";
        EXPECT_EQ(frame.At(cx, cy + dy), kBlue) << "bottom";
        EXPECT_NE(frame.At(cx, cy - static_cast<int>(height) / 2 - 3), kRed) << "nothing above the rectangle";
    }
}

// A region of the picture at an awkward raster size: the coordinates follow the
// picture's pixels, so the bottom strip shows blue only.
TEST_F(SdlRendererTest, ASpriteRegionShowsOnlyItsPartOfThePicture) {
    SdlSoftwareFrame frame(540, 960);
    auto whole = Assets::Load<Sprite>("sprites/quadrants.svg");
    Image* img = MakeRect(MakeCanvas("Canvas"), "Strip", {0, 0}, {144, 43.2f})->AddComponent<Image>();
    img->sprite = Sprite::Create(whole->texturePath(), {ImageFormat::Svg, 100, 30}, {50, 15, 50, 15});
    frame.Draw();
    for (int dx : {-20, 0, 20}) EXPECT_EQ(frame.At(270 + dx, 480), kBlue) << dx;
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front().msg;
}

// Pictures far larger than the frame, as a camera zoom makes them, centred and off
// the centre over two edges: every pixel shows the part of the picture under it. The
// software triangles once drew a shifted copy across one diagonal, or crashed.
TEST_F(SdlRendererTest, APictureOverTheFrameEdgesDrawsItsOwnPartEverywhere) {
    struct Case { float cx, cy, width, height; };  // frame pixels from the top-left
    for (Case c : {Case{270, 480, 1200, 360}, Case{270, 480, 6000, 1800}, Case{130, 630, 720, 1180}, Case{400, 200, 900, 2000}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.cx << "," << c.cy);
        engine = std::make_unique<Engine>();
        SdlSoftwareFrame frame(540, 960);
        // The canvas counts two units to a frame pixel, y up from the frame's centre.
        Image* img = MakeRect(MakeCanvas("Canvas"), "Picture", {2 * (c.cx - 270), 2 * (480 - c.cy)}, {2 * c.width, 2 * c.height})->AddComponent<Image>();
        img->sprite = Assets::Load<Sprite>("sprites/quadrants.svg");
        frame.Draw();
        int checked = 0;
        for (int y = 2; y < 960; y += 37) {
            for (int x = 2; x < 540; x += 29) {
                float u = (x - c.cx) / c.width + 0.5f, v = (y - c.cy) / c.height + 0.5f;  // picture fraction
                auto near = [](float f, float edge, float size) { return std::fabs(f - edge) * size < 12; };
                if (near(u, 0, c.width) || near(u, 1, c.width) || near(v, 0, c.height) || near(v, 1, c.height) ||
                    near(v, 0.5f, c.height) || (v < 0.5f && near(u, 0.5f, c.width)))
                    continue;  // filtering blurs the edges
                bool in = u > 0 && u < 1 && v > 0 && v < 1;
                uint32_t want = !in ? 0 : v > 0.5f ? kBlue : u < 0.5f ? kRed : kGreen;
                if (in)
                    EXPECT_EQ(frame.At(x, y), want) << x << "," << y;
                else
                    EXPECT_TRUE(frame.At(x, y) != kRed && frame.At(x, y) != kGreen && frame.At(x, y) != kBlue) << "outside: " << x << "," << y;
                ++checked;
            }
        }
        EXPECT_GT(checked, 200);
    }
}

}  // namespace
}  // namespace tc::test
