/*
 * Registers the physics enum and components under the names given here, then the camera;
 * Collider2D, whose fields the box and circle reflect as a base, goes ahead of both.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/graphics/Camera.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace tc {

void RegisterPhysicsTypes() {
    Registry::AddEnum<RigidbodyType2D>();
    Registry::AddComponent<Collider2D>("Collider2D");
    Registry::AddComponent<BoxCollider2D>("BoxCollider2D");
    Registry::AddComponent<CircleCollider2D>("CircleCollider2D");
    Registry::AddComponent<Rigidbody2D>("Rigidbody2D");
    RegisterCameraType();
}

}  // namespace tc
