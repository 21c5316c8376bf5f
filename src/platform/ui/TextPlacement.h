#pragma once
// Where a text's raster goes, as plain data: the backend rasterises the text (its
// lines as TextLayout breaks them at the item's width), then draws the block over
// `box` turned by `angle` about `pivot`. A label's block sits at its alignment's
// point of the unturned rectangle and turns with the rectangle, about its centre; a
// world text's about its own position. All in viewport pixels, origin bottom-left,
// y up.
//
//   TextPlacement p = TextPlacement::Of(item, {raster.w, raster.h});
//   DrawTurned(raster, p.box, p.pivot, p.angle);
#include <array>

#include "platform/base/Math.h"
#include "platform/ui/UiDrawList.h"

namespace tc {

struct TextPlacement {
    Rect box;          // the raster's place before turning
    Vector2 pivot;     // the point it turns about
    float angle = 0;   // degrees, counter-clockwise

    // A label's raster of `size` pixels (one line or wrapped) in its item's rectangle.
    static TextPlacement Of(const UiDrawItem& item, Vector2 size);
    // A raster whose point (hx, vy) — fractions of its width from the left and of its
    // height from the bottom — lies on anchor, turned about pivot.
    static TextPlacement At(Vector2 anchor, Vector2 size, float hx, float vy, Vector2 pivot, float angle);
    // The turned raster's corners: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector2, 4> Corners() const;
};

}  // namespace tc
