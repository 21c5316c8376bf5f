/*
 * Computes where a sprite lands in the world. WorldCorners carries the sprite's local rectangle
 * through the flips and the object's transform, and bounds boxes the result, so both follow flips,
 * rotation and scale alike.
 */
#include "platform/graphics/SpriteRenderer.h"

#include "platform/core/Transform.h"

namespace tc {

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    const Transform& t = transform();
    if (!sprite) {
        Vector3 p = t.position();
        return {p, p, p, p};
    }
    Rect b = sprite->localBounds();
    float l = b.x, r = b.x + b.width, bot = b.y, top = b.y + b.height;
    // Mirroring about the pivot: each picture edge lands on the other side.
    if (flipX) l = -l, r = -r;
    // With bot -0.5 and top 1.5, flipY gives 0.5 and -1.5, so the picture's bottom corners then
    // lie higher in local space.
    if (flipY) bot = -bot, top = -top;
    return {t.TransformPoint({l, bot, 0}), t.TransformPoint({r, bot, 0}), t.TransformPoint({r, top, 0}),
            t.TransformPoint({l, top, 0})};
}

Bounds SpriteRenderer::bounds() const {
    auto c = WorldCorners();
    return Bounds::Around(c.begin(), c.end());
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
}

}  // namespace tc
