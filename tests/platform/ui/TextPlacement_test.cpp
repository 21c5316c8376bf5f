#include "platform/ui/TextPlacement.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// A label's raster, one line or wrapped into several, sits at its alignment's
// point of the rectangle (100, 200)-(500, 500).
TEST(TextPlacementTest, ARasterSitsAtItsAlignmentsPointOfTheRectangle) {
    struct Case {
        TextAnchor alignment;
        Vector2 size;  // raster pixels: two wrapped lines, or one
        Rect box;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {200, 94}, {100, 406, 200, 94}},
        {TextAnchor::MiddleCenter, {200, 94}, {200, 303, 200, 94}},
        {TextAnchor::LowerRight, {200, 94}, {300, 200, 200, 94}},
        {TextAnchor::UpperCenter, {120, 47}, {240, 453, 120, 47}},
        {TextAnchor::MiddleRight, {400, 141}, {100, 279.5f, 400, 141}},  // as wide as the rectangle
        {TextAnchor::LowerLeft, {480, 47}, {100, 200, 480, 47}},         // wider: runs past its right edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << int(c.alignment) << ", " << c.size.x << " x " << c.size.y);
        UiDrawItem it;
        it.kind = UiDrawItem::Kind::Text;
        it.rect = {100, 200, 400, 300};
        it.alignment = c.alignment;
        TextPlacement p = TextPlacement::Of(it, c.size);
        EXPECT_FLOAT_EQ(p.box.x, c.box.x);
        EXPECT_FLOAT_EQ(p.box.y, c.box.y);
        EXPECT_FLOAT_EQ(p.box.width, c.box.width);
        EXPECT_FLOAT_EQ(p.box.height, c.box.height);
        EXPECT_EQ(p.angle, 0);
        EXPECT_EQ(p.Corners()[0], (Vector2{c.box.x, c.box.y}));
    }
}

// A turned label's raster turns with its rectangle, about the rectangle's centre:
// an upper-left text stays in the turned rectangle's upper-left corner. A world
// text turns about its own position.
TEST(TextPlacementTest, ATurnedLabelsTextStaysInItsCornerOfTheTurnedRectangle) {
    UiDrawItem it;
    it.kind = UiDrawItem::Kind::Text;
    it.rect = {100, 200, 400, 300};
    it.alignment = TextAnchor::UpperLeft;
    it.angle = 90;
    TextPlacement p = TextPlacement::Of(it, {200, 94});
    auto c = p.Corners();
    // The rectangle's upper-left corner (100, 500), a quarter turn about (300, 350).
    EXPECT_NEAR(c[3].x, 150, 1e-3);
    EXPECT_NEAR(c[3].y, 150, 1e-3);
    EXPECT_NEAR(c[2].x, 150, 1e-3) << "the text's top edge now runs up the turned rectangle's side";
    EXPECT_NEAR(c[2].y, 350, 1e-3);

    TextPlacement w = TextPlacement::At({50, 60}, {100, 20}, 0, 0.5f, {50, 60}, 180);
    EXPECT_FLOAT_EQ(w.box.x, 50);
    EXPECT_FLOAT_EQ(w.box.y, 50);
    auto wc = w.Corners();
    EXPECT_NEAR(wc[1].x, -50, 1e-3) << "a left-aligned world text turned half round reads leftwards from its position";
    EXPECT_NEAR(wc[1].y, 70, 1e-3);
}

}  // namespace
}  // namespace tc
