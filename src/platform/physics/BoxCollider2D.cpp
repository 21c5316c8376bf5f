/*
 * Turns a box's local size, offset and scale into a physics shape, after OnCreate has replaced an
 * unset size by the sprite's size or 1 x 1.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/graphics/GraphicsTypes.h"

namespace tc {

std::function<std::optional<Vector2>(GameObject&)> BoxCollider2D::defaultSizeProvider = SpriteSizeOf;

void BoxCollider2D::OnCreate() {
    // Only a size of exactly (0, 0) counts as unset; (0, 2) is kept and gives no shape.
    if (size == Vector2{}) {
        std::optional<Vector2> s = defaultSizeProvider ? defaultSizeProvider(gameObject()) : std::nullopt;
        size = s.value_or(Vector2{1, 1});
    }
    Collider2D::OnCreate();
}

std::optional<ColliderShape2D> BoxCollider2D::ScaledShape(Vector3 scale) const {
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Box;
    s.center = {offset.x * scale.x, offset.y * scale.y};
    // The absolute value keeps a mirrored box valid: size (2, 1) at scale (-3, 2) gives half
    // extents (3, 1).
    s.halfExtents = {std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2};
    if (s.halfExtents.x < kMinShapeExtent || s.halfExtents.y < kMinShapeExtent) return std::nullopt;
    return s;
}

void BoxCollider2D::ValidateData(DataCheck& check) const {
    if (size.x < 0 || size.y < 0) check.Fail("size", "must not be negative");
}

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) { t.base<Collider2D>().field("size", &BoxCollider2D::size); }

}  // namespace tc
