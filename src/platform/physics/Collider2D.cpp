/*
 * Holds what box and circle colliders share: an id, the search for their body, and point tests
 * answered by the engine's PhysicsWorld.
 */
#include "platform/physics/Collider2D.h"

#include <atomic>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/PhysicsWorld.h"
#include "platform/physics/detail/PointerOverCollider.h"

namespace tc {

std::uint64_t Collider2D::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Starts at the collider's own object; a destroyed body is passed over and the search goes on
    // upward.
    for (const GameObject* g = &gameObject(); g; g = g->parentObject())
        if (Rigidbody2D* rb = g->GetComponent<Rigidbody2D>(); rb && !rb->destroyed()) return rb;
    return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 world) const {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Whether the collider takes part is checked now, but its shape is where the last sync left
    // it.
    return w && TakesPart(*this) && w->Contains(*this, world);
}

Vector2 Collider2D::worldCenter() const { return transform().TransformPoint(Vector3(offset)); }

void Collider2D::OnCreate() {
    // The engine's world and its step exist from the first collider on.
    PhysicsWorld::Current();
    Input::SetWorldHandler(&PointerOverCollider::Instance());
}

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.field("offset", &Collider2D::offset).field("isTrigger", &Collider2D::isTrigger);
}

}  // namespace tc
