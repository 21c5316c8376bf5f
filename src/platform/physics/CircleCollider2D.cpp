/*
 * Scales a circle into a physics shape that stays a circle under uneven scale, and checks and
 * reflects its radius.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace tc {

std::optional<ColliderShape2D> CircleCollider2D::ScaledShape(Vector3 scale) const {
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Circle;
    s.center = {offset.x * scale.x, offset.y * scale.y};
    // Mirrored scales count by their magnitude: radius 0.5 at scale (2, -3) gives 1.5.
    s.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (s.radius < kMinShapeExtent) return std::nullopt;
    return s;
}

void CircleCollider2D::ValidateData(DataCheck& check) const {
    if (radius < 0) check.Fail("radius", "must not be negative");
}

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.base<Collider2D>().field("radius", &CircleCollider2D::radius);
}

}  // namespace tc
