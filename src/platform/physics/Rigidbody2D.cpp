/*
 * Stores a velocity with a flag; the next sync hands it to the Box2D body and clears the flag.
 */
#include "platform/physics/Rigidbody2D.h"

namespace tc {

void Rigidbody2D::set_velocity(Vector2 v) {
    velocity_ = v;
    velocitySet_ = true;
}

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("simulated", &Rigidbody2D::simulated);
}

}  // namespace tc
