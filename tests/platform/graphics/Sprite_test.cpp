/*
 * Checks how sprites get their size, pivot and border from picture files, JSON descriptors and raw
 * image bytes, and how renderers and box colliders use the result. Most tests walk a table of
 * cases, with the current case named in the failure trace. Rejection tests match the message as
 * well as the exception, because the file name in it is part of what callers get. The last two
 * tests attach sprites to objects and read back world bounds and collider sizes.
 */
#include "platform/graphics/Sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflect/LoadContext.h"
#include "platform/graphics/GraphicsTest.h"

namespace tc {
namespace {

using ::testing::HasSubstr;

// A string literal is measured up to its first zero byte, so inputs passed here must not contain
// one.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Binary mode keeps line-ending bytes untouched. A file that cannot be opened gives an empty
// vector rather than an error.
std::vector<uint8_t> FixtureBytes(const std::string& path) {
    std::ifstream in(Assets::Resolve(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SpriteTest : public test::GraphicsTest {};

TEST_F(SpriteTest, SizesComeFromThePictureFile) {
    struct Case {
        const char* path;
        const char* texture;
        int texW, texH;
        Rect rect;
        Vector2 pivot, size;
        SpriteBorder border;
    };
    // World size is the rect in pixels divided by the pixels per unit: 64 x 32 gives 0.64 x 0.32
    // at 100. The tile's 2 x 2 rect comes out as 1 x 1, so its descriptor works at 2 pixels per
    // unit, and its rect starts one pixel in from the picture's left edge.
    const Case cases[] = {
        {"sprites/tiny.svg", "sprites/tiny.svg", 64, 32, {0, 0, 64, 32}, {0.5f, 0.5f}, {0.64f, 0.32f}, {}},
        {"sprites/tiny.png", "sprites/tiny.png", 3, 2, {0, 0, 3, 2}, {0.5f, 0.5f}, {0.03f, 0.02f}, {}},
        {"sprites/tile.sprite.json", "sprites/tiny.png", 3, 2, {1, 0, 2, 2}, {0, 0}, {1, 1}, {}},
        {"sprites/framed.sprite.json", "sprites/quadrants.svg", 100, 30, {0, 0, 100, 30}, {0.5f, 0.5f}, {1, 0.3f}, {0, 0, 0, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto s = Assets::Load<Sprite>(c.path);
        EXPECT_EQ(s->path, c.path);
        EXPECT_EQ(s->texturePath(), c.texture);
        EXPECT_EQ(s->textureWidth(), c.texW);
        EXPECT_EQ(s->textureHeight(), c.texH);
        EXPECT_EQ(s->rect().x, c.rect.x);
        EXPECT_EQ(s->rect().width, c.rect.width);
        EXPECT_EQ(s->rect().height, c.rect.height);
        EXPECT_EQ(s->pivot(), c.pivot);
        EXPECT_FLOAT_EQ(s->size().x, c.size.x);
        EXPECT_FLOAT_EQ(s->size().y, c.size.y);
        EXPECT_EQ(s->border(), c.border);
    }
}

// A sliced picture's border lies inside its rect, on every side.
TEST_F(SpriteTest, ABorderOutsideTheRectIsRefused) {
    // Two cases have a negative side. In the next two each side fits alone but the opposite pair
    // does not: 60 + 50 exceeds the width of 100, and 20 + 11 exceeds the height of 30. NAN
    // compares false with everything, so a plain "less than zero" test would let it through.
    const SpriteBorder cases[] = {{-1, 0, 0, 0}, {0, 0, 0, -1}, {60, 0, 50, 0}, {0, 20, 0, 11}, {0, NAN, 0, 0}};
    for (const SpriteBorder& b : cases) {
        SCOPED_TRACE(testing::Message() << b.left << " " << b.bottom << " " << b.right << " " << b.top);
        EXPECT_THROW(Sprite::Create("sprites/panel.png", {ImageFormat::Png, 200, 40}, {50, 5, 100, 30}, {0.5f, 0.5f}, 100, b),
                     EngineError);
    }
    // The limit is inclusive: 50 + 50 and 15 + 15 use up the 100 x 30 rect exactly.
    EXPECT_NO_THROW(Sprite::Create("sprites/panel.png", {ImageFormat::Png, 200, 40}, {50, 5, 100, 30}, {0.5f, 0.5f}, 100,
                                   SpriteBorder{50, 15, 50, 15}));
}

TEST_F(SpriteTest, SvgSizeReadsTheRootElement) {
    struct Case {
        const char* svg;
        int w, h;  // 0: not readable
    };
    // Lengths become whole pixels: 10.4px rounds to 10, while 1in and 72pt are both 96. When one
    // side is missing, the viewBox ratio supplies it, so width 60 with a 30 x 40 box gives height
    // 80. The DOCTYPE case hides a '>' inside quotes and puts stroke-width before width, so
    // neither a plain search for '>' nor one for "width" would do.
    const Case cases[] = {
        {R"(<svg width="10" height="20"/>)", 10, 20},
        {R"(<svg height='20px' width='10.4px'></svg>)", 10, 20},
        {R"(<svg width="1in" height="72pt"/>)", 96, 96},
        {R"(<svg viewBox="0,0 120,80"/>)", 120, 80},
        {R"(<svg width="100%" height="100%" viewBox="0 0 30 40"/>)", 30, 40},
        {R"(<svg width="60" viewBox="0 0 30 40"/>)", 60, 80},
        {"<?xml version='1.0'?>\n<!DOCTYPE svg [<!ENTITY a '>'>]>\n<!-- c -->\n<svg stroke-width='5' width='7' height='9'/>", 7, 9},
        {R"(<svg width="10"/>)", 0, 0},
        {R"(<svgx width="10" height="10"/>)", 0, 0},
        {R"(<html><svg width="10" height="10"/></html>)", 0, 0},
        {R"(<svg width="0" height="10"/>)", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        auto h = ImageHeader::ProbeSvg(c.svg);
        if (c.w == 0) {
            EXPECT_FALSE(h.has_value());
        } else {
            ASSERT_TRUE(h.has_value());
            EXPECT_EQ(h->width, c.w);
            EXPECT_EQ(h->height, c.h);
        }
    }
    // ProbeSvg reports an unreadable size as an empty optional, while Read throws and names the
    // file it was given.
    try {
        ImageHeader::Read(Bytes(R"(<svg width="50%"/>)"), "sprites/wide.svg");
        ADD_FAILURE() << "an SVG without a size was read";
    } catch (const EngineError& e) {
        EXPECT_THAT(e.what(), HasSubstr("'sprites/wide.svg' is an SVG without a size"));
    }
}

TEST_F(SpriteTest, FromImageBytesTakesPngAndJpegWhole) {
    // The second argument becomes the sprite's path but not a texture path. The sprite carries the
    // encoded bytes itself, unchanged.
    auto png = Sprite::FromImageBytes(FixtureBytes("sprites/tiny.png"), "promo/banner.png");
    EXPECT_EQ(png->path, "promo/banner.png");
    EXPECT_TRUE(png->texturePath().empty());
    // Stops the test here on null, since the next line dereferences the pointer.
    ASSERT_NE(png->imageBytes(), nullptr);
    EXPECT_EQ(*png->imageBytes(), FixtureBytes("sprites/tiny.png"));
    EXPECT_EQ(png->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(png->size().x, 0.03f);

    // Start of image, an APP0 segment, then a baseline frame of 320 x 200.
    const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F', 0xFF, 0xC0, 0x00, 0x11, 0x08,
                            0x00, 0xC8, 0x01, 0x40, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01};
    // The frame header stores height before width, big-endian: 0x00C8 is 200 and 0x0140 is 320.
    // The array ends after that header, so the size is found without any pixel data.
    auto j = Sprite::FromImageBytes({std::begin(jpeg), std::end(jpeg)}, "promo/photo.jpg");
    EXPECT_EQ(j->format(), ImageFormat::Jpeg);
    EXPECT_EQ(j->textureWidth(), 320);
    EXPECT_EQ(j->textureHeight(), 200);
}

TEST_F(SpriteTest, FromImageBytesRejectsWhatIsNoPicture) {
    auto png = FixtureBytes("sprites/tiny.png");
    // A PNG header holds the width in bytes 16 to 19 and the height in bytes 20 to 23, so the cut
    // after 20 bytes leaves a readable width but no height.
    const std::vector<uint8_t> cases[] = {
        {},
        Bytes("<html>Service unavailable</html>"),
        Bytes("\x89PNG\r\n\x1a\n"),                         // cut after the signature
        std::vector<uint8_t>(png.begin(), png.begin() + 20),  // cut inside the header
        {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02},                // scan before any frame
    };
    for (const auto& bytes : cases) {
        try {
            Sprite::FromImageBytes(bytes, "promo/x");
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        } catch (const EngineError& e) {
            EXPECT_THAT(e.what(), HasSubstr("'promo/x' is not an image"));
        }
    }
}

TEST_F(SpriteTest, BadDescriptorNamesItsFile) {
    try {
        Assets::Load<Sprite>("sprites/outside.sprite.json");
        FAIL() << "a rect outside the picture was accepted";
    } catch (const DataError& e) {
        // The error carries the descriptor's path, not that of the picture it refers to, so the
        // bad JSON can be found.
        EXPECT_EQ(e.file, "sprites/outside.sprite.json");
        EXPECT_THAT(e.what(), HasSubstr("leaves the 3 x 2 picture"));
    }
    EXPECT_THROW(Assets::Load<Sprite>("sprites/absent.svg"), EngineError);
}

TEST_F(SpriteTest, RendererBoundsFollowTransformPivotAndFlip) {
    auto obj = GameObject::Create("tile");
    obj->transform().set_localPosition({2, 3, 0});
    obj->transform().set_localScale({2, 1, 1});
    auto* r = obj->AddComponent<SpriteRenderer>();
    r->sprite = Assets::Load<Sprite>("sprites/tile.sprite.json");  // 1 x 1, pivot bottom-left

    Bounds b = r->bounds();
    // With the pivot at the bottom-left, the doubled width spans x from 2 to 4 and the height
    // spans y from 3 to 4. The centre is therefore (3, 3.5).
    EXPECT_EQ(b.center, (Vector3{3, 3.5f, 0}));
    EXPECT_EQ(b.size, (Vector3{2, 1, 0}));

    // Flipped about the pivot: the picture's bottom-left corner is now on the right.
    r->flipX = true;
    auto c = r->WorldCorners();
    // Corner indexes stay with the picture, not the screen: c[0] is still its bottom-left and
    // stays on the pivot, while c[1] mirrors from x = 4 to x = 0. The centre moves to x = 1.
    EXPECT_EQ(c[0], (Vector3{2, 3, 0}));
    EXPECT_EQ(c[1], (Vector3{0, 3, 0}));
    EXPECT_EQ(r->bounds().center, (Vector3{1, 3.5f, 0}));
}

TEST_F(SpriteTest, BoxColliderTakesTheSpriteSize) {
    RegisterPhysicsTypes();
    auto obj = GameObject::Create("tray");
    // The sprite is assigned before the collider is added, because the next line reads the size
    // straight from the new collider, with no frame in between.
    obj->AddComponent<SpriteRenderer>()->sprite = Assets::Load<Sprite>("sprites/tiny.svg");
    EXPECT_EQ(obj->AddComponent<BoxCollider2D>()->size, (Vector2{0.64f, 0.32f}));
    // An object without a SpriteRenderer has no sprite size, which is reported as nullopt rather
    // than as zero.
    EXPECT_EQ(SpriteSizeOf(*GameObject::Create("bare")), std::nullopt);
}

}  // namespace
}  // namespace tc
