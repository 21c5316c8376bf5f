#pragma once
// Base of the 2D colliders. A collider belongs to the Rigidbody2D on its object or
// on the nearest ancestor (colliders of one body never touch each other), else to a
// static body of its own. It takes part in physics while it is enabled, its object
// is active in the hierarchy and its Rigidbody2D (if any) is simulated; a change is seen by the next physics step (or point query). It follows
// its object's world position, rotation about z and lossy scale; offset and size
// are in the object's local units.
//
// Contacts: two non-trigger colliders, at least one of them on an object with a
// Rigidbody2D, that begin to touch raise OnContactBegin(other object) once on every
// component of each side's object, and OnContactEnd when they stop. A collider that
// stops taking part while touching raises nothing further. Triggers raise nothing
// but are found by point queries.
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/core/Reflection.h"

namespace tc {

class Rigidbody2D;

// A collider's shape in its object's frame with the object's scale applied, world
// units. Box: centre and half extents; circle: centre and radius. angle (radians)
// turns the box inside a body that sits on an ancestor.
struct ColliderShape2D {
    enum class Kind { Box, Circle } kind = Kind::Box;
    Vector2 center;
    Vector2 halfExtents;
    float radius = 0;
    float angle = 0;
    bool operator==(const ColliderShape2D&) const = default;
};

// Half extents and radii below this (world units) are degenerate: the physics
// engine cannot build such a shape, so it takes no part.
inline constexpr float kMinShapeExtent = 1e-3f;

class Collider2D : public Component {
public:
    Vector2 offset;  // local units, from the object's origin
    bool isTrigger = false;

    // Unique for the process, increasing in creation order.
    std::uint64_t id() const { return id_; }
    // The live Rigidbody2D of its object or nearest ancestor, or null.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the point (world units) lies inside, as of the latest sync.
    bool OverlapPoint(Vector2 world) const;
    // The shape's centre in world units (where a scripted tap aims).
    Vector2 worldCenter() const;

    // Null when the shape is degenerate (a zero size or scale): it then touches
    // nothing and is not found by queries.
    virtual std::optional<ColliderShape2D> ScaledShape(Vector3 lossyScale) const = 0;

    void OnCreate() override;

    static void Reflect(TypeBuilder<Collider2D>& t);

private:
    static std::uint64_t NextId();
    std::uint64_t id_ = NextId();
};

}  // namespace tc
