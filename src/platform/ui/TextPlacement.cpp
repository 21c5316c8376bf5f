/*
 * Applies one pair of alignment fractions both to the item's rectangle and to the raster, so the
 * matching points of the two coincide; box stays unturned until Corners.
 */
#include "platform/ui/TextPlacement.h"

#include "platform/ui/UiMesh.h"

namespace tc {

TextPlacement TextPlacement::At(Vector2 anchor, Vector2 size, float hx, float vy, Vector2 pivot, float angle) {
    return {{anchor.x - size.x * hx, anchor.y - size.y * vy, size.x, size.y}, pivot, angle};
}

TextPlacement TextPlacement::Of(const UiDrawItem& it, Vector2 size) {
    const float hx = HorizontalFraction(it.alignment), vy = VerticalFraction(it.alignment);
    // With hx 0.5, a rectangle 200 wide at x 100 gives anchor.x 200; a raster 80 wide then starts
    // at 160.
    const Vector2 anchor{it.rect.x + it.rect.width * hx, it.rect.y + it.rect.height * vy};
    return At(anchor, size, hx, vy, it.rect.center(), it.angle);
}

std::array<Vector2, 4> TextPlacement::Corners() const {
    std::array<Vector2, 4> c{Vector2{box.x, box.y}, Vector2{box.x + box.width, box.y},
                             Vector2{box.x + box.width, box.y + box.height}, Vector2{box.x, box.y + box.height}};
    if (angle != 0)
        for (Vector2& p : c) p = TurnAbout(p, pivot, angle);
    return c;
}

}  // namespace tc
