#pragma once
// A box collider. A box whose size was never set (still zero when it is created,
// as after AddComponent<BoxCollider2D>() or when data leaves it out) takes the size
// of its object's sprite through defaultSizeProvider, or 1 x 1 without one.
//
//   auto* box = item.AddComponent<BoxCollider2D>();   // sized like the sprite
//   box->size = {2, 1};                                // or set it
#include <functional>
#include <optional>

#include "platform/physics/Collider2D.h"

namespace tc {

class GameObject;

class BoxCollider2D : public Collider2D {
public:
    Vector2 size;  // local units; zero until created (see above)

    // The local size of the object's sprite, if it has one (SpriteSizeOf).
    static std::function<std::optional<Vector2>(GameObject&)> defaultSizeProvider;

    std::optional<ColliderShape2D> ScaledShape(Vector3 lossyScale) const override;
    void OnCreate() override;
    void ValidateData(DataCheck& check) const override;

    static void Reflect(TypeBuilder<BoxCollider2D>& t);
};

}  // namespace tc
