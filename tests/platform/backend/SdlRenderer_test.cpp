#include "platform/backend/sdl/SdlSoftwareFrame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Asset.h"
#include "platform/data/TempDir.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/Sprite.h"
#include "platform/services/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"

namespace tc::test {
namespace {

constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff;

class SdlRendererTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterGraphicsTypes();
        UseFixtures();
    }
    // A fresh engine is a fresh world: its resource root is set again.
    void Fresh() {
        engine = std::make_unique<Engine>();
        UseFixtures();
    }
    static void UseFixtures() { Assets::SetRoot(std::filesystem::path(TC_SOURCE_DIR) / "tests/fixtures/graphics"); }
};

// quadrants.svg is 100 x 30. At these widths its raster comes out a pixel off the
// picture's aspect, which once pushed a texture coordinate past 1 and SDL dropped
// the draw (the menu background and Play button vanished); 100 and 300 draw either way.
TEST_F(SdlRendererTest, SvgPicturesDrawUprightAtEveryRasterSize) {
    for (float width : {48.2f, 57.9f, 100.0f, 144.0f, 300.0f}) {
        SCOPED_TRACE(testing::Message() << "drawn " << width << " wide");
        Fresh();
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

// The backend draws the image's triangles as the user interface gives them: a
// sliced picture keeps its top border (the red and green rows) at its own size, a
// stretched one shows it over the top half; a radial fill from the bottom, halfway
// clockwise, covers the left half and the right stays clear.
TEST_F(SdlRendererTest, SlicedAndRadialImagesDrawTheirOwnShapes) {
    struct Case { const char* sprite; ImageType type; std::vector<std::pair<int, uint32_t>> atX; int y; };
    const uint32_t clear = 0;
    for (const Case& c : {Case{"sprites/framed.sprite.json", ImageType::Sliced, {{270, kBlue}}, 480 - 50 + 20},
                          Case{"sprites/framed.sprite.json", ImageType::Simple, {{220, kRed}, {320, kGreen}}, 480 - 50 + 20},
                          Case{"sprites/quadrants.svg", ImageType::Filled, {{230, kBlue}, {310, clear}}, 480 + 20}}) {
        SCOPED_TRACE(c.sprite + std::string(c.type == ImageType::Sliced ? " sliced" : " not sliced"));
        Fresh();
        SdlSoftwareFrame frame(540, 960);
        Image* img = MakeRect(MakeCanvas("Canvas"), "Picture", {0, 0}, {400, 200})->AddComponent<Image>();  // 200 x 100 pixels
        img->sprite = Assets::Load<Sprite>(c.sprite);
        img->type = c.type;
        img->set_fillAmount(0.5f);
        frame.Draw();
        for (auto [x, colour] : c.atX) {
            uint32_t got = frame.At(x, c.y);
            if (colour == clear)
                EXPECT_TRUE(got != kRed && got != kGreen && got != kBlue) << x << ": " << std::hex << got;
            else
                EXPECT_EQ(got, colour) << x;
        }
        EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front().msg;
    }
}

// Pictures far larger than the frame, as a camera zoom makes them, centred and off
// the centre over two edges: every pixel shows the part of the picture under it. The
// software triangles once drew a shifted copy across one diagonal, or crashed.
TEST_F(SdlRendererTest, APictureOverTheFrameEdgesDrawsItsOwnPartEverywhere) {
    struct Case { float cx, cy, width, height; };  // frame pixels from the top-left
    for (Case c : {Case{270, 480, 1200, 360}, Case{270, 480, 6000, 1800}, Case{130, 630, 720, 1180}, Case{400, 200, 900, 2000}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.cx << "," << c.cy);
        Fresh();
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

// Channels of two 0xAARRGGBB colours within a few steps of each other.
bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16, 24})
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 3) return false;
    return true;
}

// A world sprite of quadrants.svg turned, mirrored and tinted as a table says: each
// quadrant's colour lands where the turn and mirrors put it, with its tint, so a
// wrong turn direction, a swapped mirror or a lost tint each shows. Black behind, so
// alpha shows as darkness. The canvas-free frame: 96 pixels to a world unit.
TEST_F(SdlRendererTest, TurnedMirroredAndTintedSpritesLandWhereTheirCornersSay) {
    struct Case { float angle; bool flipX, flipY; Color tint; };  // degrees counter-clockwise
    const Color plain = Color::white(), noRed{0, 1, 1, 1}, half{1, 1, 1, 0.5f};
    for (Case c : {Case{0, false, false, plain}, Case{90, false, false, plain}, Case{180, false, false, plain},
                   Case{-90, false, false, noRed}, Case{0, true, false, plain}, Case{0, false, true, plain},
                   Case{0, true, true, half}, Case{90, true, false, plain}, Case{90, false, true, noRed},
                   Case{30, true, false, plain}, Case{-120, false, true, half}, Case{200, false, false, half}}) {
        SCOPED_TRACE(testing::Message() << c.angle << " degrees" << (c.flipX ? ", mirrored in x" : "") << (c.flipY ? ", mirrored in y" : "")
                                        << ", tint " << c.tint.r << " " << c.tint.g << " " << c.tint.b << " " << c.tint.a);
        Fresh();
        SdlSoftwareFrame frame(540, 960);
        auto cam = GameObject::Create("Main Camera");
        cam->set_tag("MainCamera");
        cam->transform().set_localPosition({0, 0, -10});
        Camera* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = {0, 0, 0, 1};
        auto g = GameObject::Create("Picture");
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = Assets::Load<Sprite>("sprites/quadrants.svg");  // 1 x 0.3 units
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        r->color = c.tint;
        g->transform().set_localEulerAngles({0, 0, c.angle});
        g->transform().set_localScale({3, 3, 1});
        frame.Draw();
        struct Quadrant { Vector2 at; uint32_t argb; };  // picture units from the centre, y up
        for (Quadrant q : {Quadrant{{-0.25f, 0.075f}, kRed}, Quadrant{{0.25f, 0.075f}, kGreen}, Quadrant{{0, -0.075f}, kBlue}}) {
            Vector2 p{q.at.x * (c.flipX ? -3.0f : 3.0f), q.at.y * (c.flipY ? -3.0f : 3.0f)};
            float a = c.angle * kDeg2Rad;
            Vector2 turned{p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
            int x = static_cast<int>(std::lround(270 + 96 * turned.x)), y = static_cast<int>(std::lround(480 - 96 * turned.y));
            auto ch = [&](int shift, float k) {
                return static_cast<uint32_t>(std::lround(((q.argb >> shift) & 0xff) * k * c.tint.a)) << shift;
            };
            uint32_t want = 0xff000000 | ch(16, c.tint.r) | ch(8, c.tint.g) | ch(0, c.tint.b);
            EXPECT_PRED2(Near, frame.At(x, y), want) << "quadrant of " << std::hex << q.argb << std::dec << " at " << x << "," << y;
        }
    }
}

// Sprites share one picture's texture: the tint of the first stays with it.
TEST_F(SdlRendererTest, ATintStaysWithItsOwnSprite) {
    SdlSoftwareFrame frame(540, 960);
    auto cam = GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().set_localPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    for (float x : {-1.0f, 1.0f}) {
        auto g = GameObject::Create("Picture");
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = Assets::Load<Sprite>("sprites/quadrants.svg");
        r->color = x < 0 ? Color{0, 1, 1, 1} : Color::white();
        r->sortingOrder = x < 0 ? 0 : 2;
        g->transform().set_localPosition({x, 0, 0});
    }
    // And between them a third, skewed by its parent's uneven scale, so drawn as triangles.
    auto parent = GameObject::Create("Stretch");
    parent->transform().set_localPosition({0, 2.5f, 0});
    parent->transform().set_localScale({3, 1, 1});
    auto skewed = GameObject::Create("Skewed");
    skewed->transform().SetParent(&parent->transform(), false);
    auto* sr = skewed->AddComponent<SpriteRenderer>();
    sr->sprite = Assets::Load<Sprite>("sprites/quadrants.svg");
    sr->sortingOrder = 1;
    skewed->transform().set_localEulerAngles({0, 0, 30});
    frame.Draw();
    EXPECT_EQ(frame.At(270 - 96 - 24, 475), 0xff000000u) << "tinted: its red gone";
    EXPECT_EQ(frame.At(270 + 96 - 24, 475), kRed) << "plain after it";
    EXPECT_EQ(frame.At(197, 246), kRed) << "skewed: red in its red quadrant";
    frame.Draw();
    EXPECT_EQ(frame.At(270 - 96 - 24, 475), 0xff000000u) << "tinted on the next frame too";
}

// Fonts come from the resource root: the setting "font" names the default one, a
// text may name its own; a missing file is one error naming its full path, and the
// text is not drawn.
TEST_F(SdlRendererTest, FontsAreFoundUnderTheResourceRootAndAMissingOneIsNamed) {
    const std::filesystem::path shipped = std::filesystem::path(TC_SOURCE_DIR) / "assets";
    struct Case { std::filesystem::path root; std::string setting, own; bool drawn; std::string missing; };
    const std::filesystem::path fixture = std::filesystem::path(TC_SOURCE_DIR) / "tests/fixtures/graphics";
    for (const Case& c : {Case{shipped, "", "", true, ""},
                          Case{shipped, "", "fonts/DejaVuSans.ttf", true, ""},
                          Case{fixture, "", "", false, (fixture / "fonts/DejaVuSans.ttf").string()},
                          Case{shipped, "fonts/Gone.ttf", "", false, (shipped / "fonts/Gone.ttf").string()},
                          Case{shipped, "", "fonts/Other.ttf", false, (shipped / "fonts/Other.ttf").string()}}) {
        SCOPED_TRACE(testing::Message() << c.root << " setting '" << c.setting << "' own '" << c.own << "'");
        Fresh();
        Log::ClearCaptured();
        Assets::SetRoot(c.root);
        if (!c.setting.empty()) Settings::Set("font", c.setting);
        SdlSoftwareFrame frame(540, 960);
        Text* t = MakeRect(MakeCanvas("Canvas"), "Label", {0, 0}, {600, 200})->AddComponent<Text>();
        t->text = "MMMM";
        t->fontSize = 120;
        t->font = c.own;
        t->color = {1, 0, 0, 1};
        frame.Draw();
        frame.Draw();
        int red = 0;
        for (int y = 380; y < 580; y += 2)
            for (int x = 120; x < 420; x += 2) red += (frame.At(x, y) & 0x00ff0000) > 0x00800000 && (frame.At(x, y) & 0xff00) < 0x4000;
        EXPECT_EQ(red > 50, c.drawn) << red << " red pixels";
        int errors = 0;
        for (auto& l : Log::Captured())
            if (l.level == LogLevel::Error) {
                ++errors;
                EXPECT_NE(l.msg.find(c.missing), std::string::npos) << l.msg;
            }
        EXPECT_EQ(errors, c.missing.empty() ? 0 : 1) << "said once over two frames";
    }
}

// A label too narrow for its words draws every line it breaks into, one under the
// other, from its top-left corner.
TEST_F(SdlRendererTest, AWrappedLabelDrawsEachOfItsLinesUnderThePrevious) {
    Assets::SetRoot(std::filesystem::path(TC_SOURCE_DIR) / "assets");
    Settings::Reload();
    SdlSoftwareFrame frame(540, 960);
    // 150 x 200 frame pixels from (195, 380); text 50 pixels tall, about 45 a letter.
    Text* t = MakeRect(MakeCanvas("Canvas"), "Label", {0, 0}, {300, 400})->AddComponent<Text>();
    t->text = "MM MM MM";
    t->fontSize = 100;
    t->alignment = TextAnchor::UpperLeft;
    t->color = {1, 0, 0, 1};
    frame.Draw();
    auto redIn = [&](int top, int bottom) {
        int red = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 195; x < 345; ++x) red += (frame.At(x, y) & 0x00ff0000) > 0x00800000 && (frame.At(x, y) & 0xff00) < 0x4000;
        return red;
    };
    EXPECT_GT(redIn(380, 430), 200) << "first line";
    EXPECT_GT(redIn(440, 490), 200) << "second line";
    EXPECT_GT(redIn(500, 550), 200) << "third line";
    EXPECT_EQ(redIn(560, 580), 0) << "no fourth";
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front().msg;
}

// A wrapped label's lines each sit at its alignment: its short second line starts
// at the left, is centred under the first or ends at the right with it.
TEST_F(SdlRendererTest, AWrappedLabelsLinesEachSitAtItsAlignment) {
    Assets::SetRoot(std::filesystem::path(TC_SOURCE_DIR) / "assets");
    Settings::Reload();
    for (TextAnchor a : {TextAnchor::UpperLeft, TextAnchor::UpperCenter, TextAnchor::UpperRight}) {
        SCOPED_TRACE(testing::Message() << "alignment " << int(a));
        engine = std::make_unique<Engine>();
        SdlSoftwareFrame frame(540, 960);
        // 150 frame pixels wide from x 195: "MMM" fills most of the first line, "M" the second.
        Text* t = MakeRect(MakeCanvas("Canvas"), "Label", {0, 0}, {300, 400})->AddComponent<Text>();
        t->text = "MMM M";
        t->fontSize = 100;
        t->alignment = a;
        t->color = {1, 0, 0, 1};
        frame.Draw();
        auto redAcross = [&](int top, int bottom) {  // the first and last red column
            int first = 540, last = -1;
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < 540; ++x)
                    if ((frame.At(x, y) & 0x00ff0000) > 0x00800000 && (frame.At(x, y) & 0xff00) < 0x4000)
                        first = std::min(first, x), last = std::max(last, x);
            return std::pair{first, last};
        };
        const auto [l1, r1] = redAcross(380, 430);
        const auto [l2, r2] = redAcross(440, 490);
        ASSERT_GT(r1 - l1, 2 * (r2 - l2)) << "the first line is the long one";
        // The short line moves right by the alignment's part of the room it leaves.
        EXPECT_NEAR(l2 - l1, HorizontalFraction(a) * ((r1 - l1) - (r2 - l2)), 3) << l1 << "-" << r1 << ", " << l2 << "-" << r2;
    }
}

// The renderer's targets or its whole device lost (a window moved to another
// screen, a driver reset): the kept layer is never copied as it was, the next frame
// draws everything and the layer is drawn again after it.
TEST_F(SdlRendererTest, AfterARenderResetTheKeptLayerIsDrawnAgainBeforeItIsUsed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SCOPED_TRACE(reset == SDL_RENDER_TARGETS_RESET ? "targets reset" : "device reset");
        Fresh();
        std::string error;
        auto sdl = SdlBackend::OpenOffscreen(error);
        ASSERT_TRUE(sdl) << error;
        Image* img = MakeRect(MakeCanvas("Canvas"), "Picture", {0, 0}, {400, 120})->AddComponent<Image>();
        img->sprite = Assets::Load<Sprite>("sprites/quadrants.svg");
        auto frame = [&] {
            sdl->PumpEvents(*engine);
            engine->Step(1.0 / 60);
            sdl->Draw();
            sdl->Present(*engine);
        };
        for (int i = 0; i < 3; ++i) frame();
        ASSERT_GT(sdl->retainedItems(), 0u) << "nothing kept: the reset would prove nothing";
        SDL_Event e{};
        e.type = reset;
        SDL_PushEvent(&e);
        frame();
        EXPECT_EQ(sdl->retainedItems(), 0u) << "the frame after the reset copies nothing kept";
        frame();
        EXPECT_GT(sdl->retainedItems(), 0u) << "kept again, drawn afresh";
        test::TempDir dir;
        ASSERT_TRUE(sdl->SaveScreenshot(dir / "after.png", error)) << error;
        EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front().msg;
    }
}

}  // namespace
}  // namespace tc::test
