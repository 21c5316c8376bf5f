#include "platform/ui/UiMesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace tc {
namespace {

// A 100 x 50 picture drawn over a 200 x 100 rectangle whose bottom-left is (10, 20).
UiDrawItem Picture(ImageType type) {
    UiDrawItem it;
    it.rect = {10, 20, 200, 100};
    it.textureRect = {0, 0, 100, 50};
    it.imageType = type;
    return it;
}

float Area(const UiMesh& m) {
    float a = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                r = m.vertices[m.indices[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

void ExpectNear(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

// A straight fill keeps the part of the rectangle and of the picture on its origin's
// side; nothing at all is no triangle.
TEST(UiMeshTest, StraightFillsCutTheRectangleAndThePictureAlike) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect drawn, shown;  // viewport pixels; picture pixels from the top-left
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 1, {10, 20, 200, 100}, {0, 0, 100, 50}},
        {FillMethod::Horizontal, 0, 0.5f, {10, 20, 100, 100}, {0, 0, 50, 50}},
        {FillMethod::Horizontal, 0, 0.25f, {10, 20, 50, 100}, {0, 0, 25, 50}},
        {FillMethod::Horizontal, 1, 0.25f, {160, 20, 50, 100}, {75, 0, 25, 50}},
        {FillMethod::Vertical, 0, 0.25f, {10, 20, 200, 25}, {0, 37.5f, 100, 12.5f}},  // the picture's bottom rows
        {FillMethod::Vertical, 1, 0.5f, {10, 70, 200, 50}, {0, 0, 100, 25}},          // its top rows
        {FillMethod::Vertical, 1, 1, {10, 20, 200, 100}, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        UiDrawItem it = Picture(ImageType::Filled);
        it.fillMethod = c.method;
        it.fillOrigin = c.origin;
        it.fillAmount = c.amount;
        UiMesh m = UiMesh::Of(it);
        ASSERT_TRUE(m.quads);
        ASSERT_EQ(m.vertices.size(), 4u);
        ExpectNear(m.vertices[0].position, {c.drawn.x, c.drawn.y}, "bottom-left");
        ExpectNear(m.vertices[2].position, {c.drawn.x + c.drawn.width, c.drawn.y + c.drawn.height}, "top-right");
        ExpectNear(m.vertices[0].uv, {c.shown.x, c.shown.y + c.shown.height}, "bottom-left's picture pixel");
        ExpectNear(m.vertices[2].uv, {c.shown.x + c.shown.width, c.shown.y}, "top-right's picture pixel");
        EXPECT_NEAR(Area(m), c.drawn.width * c.drawn.height, 1e-2);
    }
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        UiDrawItem it = Picture(ImageType::Filled);
        it.fillMethod = method;
        it.fillAmount = 0;
        EXPECT_TRUE(UiMesh::Of(it).vertices.empty()) << int(method);
    }
}

// A sweep starts at its origin's edge and turns the way it is told; its fan covers
// the share of the rectangle the amount says (exact where the sweep ends on a
// corner or an edge's middle, as these do on a square).
TEST(UiMeshTest, RadialFillSweepsFromItsOriginTheWayItTurns) {
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        Vector2 from, to;
    };
    const Case cases[] = {
        {0, true, 0.25f, {50, 0}, {0, 50}},     // bottom, towards the left
        {0, false, 0.25f, {50, 0}, {100, 50}},  // bottom, towards the right
        {1, true, 0.25f, {100, 50}, {50, 0}},   // right, down
        {2, true, 0.25f, {50, 100}, {100, 50}},
        {3, true, 0.25f, {0, 50}, {50, 100}},   // left, up
        {3, false, 0.5f, {0, 50}, {100, 50}},
        {0, true, 0.5f, {50, 0}, {50, 100}},
        {2, false, 1, {50, 100}, {50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << (c.clockwise ? " clockwise " : " counter-clockwise ") << c.amount);
        UiDrawItem it = Picture(ImageType::Filled);
        it.rect = {0, 0, 100, 100};
        it.fillMethod = FillMethod::Radial360;
        it.fillOrigin = c.origin;
        it.fillClockwise = c.clockwise;
        it.fillAmount = c.amount;
        UiMesh m = UiMesh::Of(it);
        EXPECT_FALSE(m.quads);
        const int slices = static_cast<int>(std::ceil(UiMesh::kRadialSteps * c.amount));
        ASSERT_EQ(m.vertices.size(), static_cast<size_t>(slices + 2));
        EXPECT_EQ(m.indices.size(), static_cast<size_t>(3 * slices));
        ExpectNear(m.vertices[0].position, {50, 50}, "centre");
        ExpectNear(m.vertices[1].position, c.from, "start");
        ExpectNear(m.vertices.back().position, c.to, "end");
        EXPECT_NEAR(Area(m), 10000 * c.amount, 1e-1);
        // Picture pixels follow the position: the rectangle's left middle is the picture's.
        for (const UiVertex& v : m.vertices) {
            EXPECT_NEAR(v.uv.x, v.position.x, 1e-3);
            EXPECT_NEAR(v.uv.y, (100 - v.position.y) / 2, 1e-3);
        }
    }
}

// Nine quads: the corners at the border's drawn size, the middle stretched. A
// border larger than the rectangle shrinks with its opposite side, and a side left
// with no size draws nothing.
TEST(UiMeshTest, SlicedImagesKeepTheirBorderAndShrinkItWhenItDoesNotFit) {
    auto sprite = Sprite::Create("sprites/panel.png", {ImageFormat::Png, 100, 50}, {0, 0, 100, 50}, {0.5f, 0.5f}, 100,
                                 SpriteBorder{10, 5, 20, 15});
    struct Case {
        Rect rect;
        SpriteBorder drawn;      // the border in viewport pixels, as the draw list gives it
        size_t quads;
        std::array<float, 4> xs, ys;  // column and row edges, left to right, bottom to top
    };
    const Case cases[] = {
        {{0, 0, 300, 200}, {20, 10, 40, 30}, 9, {0, 20, 260, 300}, {0, 10, 170, 200}},
        {{0, 0, 30, 200}, {20, 10, 40, 30}, 6, {0, 10, 10, 30}, {0, 10, 170, 200}},  // too narrow: 1 : 2 kept
        {{0, 0, 300, 20}, {20, 10, 40, 30}, 6, {0, 20, 260, 300}, {0, 5, 5, 20}},
        {{0, 0, 20, 12}, {20, 10, 40, 30}, 4, {0, 20.0f / 3, 20.0f / 3, 20}, {0, 3, 3, 12}},  // only the corners
    };
    // Which cell of the grid spans a to b along one axis.
    auto cell = [](const std::array<float, 4>& edges, float a, float b) {
        for (int i = 0; i < 3; ++i)
            if (std::fabs(edges[i] - a) < 1e-3 && std::fabs(edges[i + 1] - b) < 1e-3) return i;
        return -1;
    };
    const float us[3] = {0, 10, 80}, vs[3] = {50, 45, 15};  // each cell's bottom-left picture pixel
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.width << " x " << c.rect.height);
        UiDrawItem it = Picture(ImageType::Sliced);
        it.rect = c.rect;
        it.sprite = sprite;
        it.border = c.drawn;
        UiMesh m = UiMesh::Of(it);
        ASSERT_TRUE(m.quads);
        ASSERT_EQ(m.vertices.size(), 4 * c.quads);
        EXPECT_NEAR(Area(m), c.rect.width * c.rect.height, 1e-2) << "covered once, without gaps";
        for (size_t q = 0; q < m.vertices.size(); q += 4) {
            const UiVertex& bl = m.vertices[q];
            const UiVertex& tr = m.vertices[q + 2];
            int column = cell(c.xs, bl.position.x, tr.position.x), row = cell(c.ys, bl.position.y, tr.position.y);
            ASSERT_GE(column, 0) << bl.position.x << " to " << tr.position.x;
            ASSERT_GE(row, 0) << bl.position.y << " to " << tr.position.y;
            ExpectNear(bl.uv, {us[column], vs[row]}, "the picture's cell of the same place");
        }
    }
    // A sprite without a border is one quad of the whole picture.
    UiDrawItem plain = Picture(ImageType::Sliced);
    plain.sprite = Sprite::Create("sprites/plain.png", {ImageFormat::Png, 100, 50}, {0, 0, 100, 50});
    UiMesh m = UiMesh::Of(plain);
    ASSERT_EQ(m.vertices.size(), 4u);
    ExpectNear(m.vertices[0].uv, {0, 50}, "bottom-left");
    ExpectNear(m.vertices[2].uv, {100, 0}, "top-right");
}

// Every shape turns with its item about the rectangle's centre.
TEST(UiMeshTest, ShapesTurnAboutTheRectangleCentre) {
    for (ImageType type : {ImageType::Simple, ImageType::Filled}) {
        UiDrawItem it = Picture(type);
        it.fillMethod = FillMethod::Radial360;
        it.fillAmount = 1;
        it.angle = 90;
        UiMesh m = UiMesh::Of(it);
        ASSERT_FALSE(m.vertices.empty());
        // The start of the picture's bottom edge, turned a quarter: on the right of the centre (110, 70).
        ExpectNear(m.vertices[type == ImageType::Simple ? 0 : 1].position, type == ImageType::Simple ? Vector2{160, -30} : Vector2{160, 70},
                   "turned");
    }
}

}  // namespace
}  // namespace tc
