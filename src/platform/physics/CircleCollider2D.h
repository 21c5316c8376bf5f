#pragma once
// A circle collider; its radius is scaled by the larger of the object's x and y scale.
#include "platform/physics/Collider2D.h"

namespace tc {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // local units

    std::optional<ColliderShape2D> ScaledShape(Vector3 lossyScale) const override;
    void ValidateData(DataCheck& check) const override;

    static void Reflect(TypeBuilder<CircleCollider2D>& t);
};

}  // namespace tc
