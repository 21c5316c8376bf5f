#pragma once
// Registers the physics components (Collider2D, BoxCollider2D, CircleCollider2D,
// Rigidbody2D and the enum RigidbodyType2D) and the camera, and routes pointer
// presses that the user interface does not take to the colliders under them.
// The app and tests call it once; calling it again does nothing more.
namespace tc {

void RegisterPhysicsTypes();

}  // namespace tc
