#pragma once
// A physics body for the colliders of its object. Kinematic and static bodies follow
// their transform; a dynamic body is simulated (gravity times gravityScale, pushes
// from other colliders) and writes its pose back to the transform after each step,
// while a transform moved by game code teleports it. A body that is not simulated
// takes its colliders out of physics altogether.
#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/core/Reflection.h"

namespace tc {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
inline const EnumNames<RigidbodyType2D>& NamesOf(RigidbodyType2D) {
    static const EnumNames<RigidbodyType2D> n{"RigidbodyType2D", {
        {"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static}
    }};
    return n;
}

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 0;  // times the world gravity (0, -9.81) m/s^2
    bool simulated = true;

    // World units per second, as of the latest step; setting takes effect at the next.
    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 v);

    static void Reflect(TypeBuilder<Rigidbody2D>& t);

private:
    friend class PhysicsWorld;
    Vector2 velocity_;
    bool velocitySet_ = false;  // set by code since the last step
};

}  // namespace tc
