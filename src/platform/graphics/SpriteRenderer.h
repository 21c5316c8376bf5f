#pragma once
// Draws a sprite at its object's transform, tinted by color, in the world pass of
// the render list (see RenderList.h): lower sortingOrder first, equal orders in
// scene order. Drawn while its object is active and it is enabled.
//
//   auto* r = item.AddComponent<SpriteRenderer>();
//   r->sprite = Assets::Load<Sprite>("sprites/tray.svg");
//   r->sortingOrder = 100;
#include <array>
#include <memory>

#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/graphics/Bounds.h"
#include "platform/graphics/Sprite.h"
#include "platform/core/Reflection.h"

namespace tc {

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;  // null draws nothing
    Color color = Color::white();
    int sortingOrder = 0;
    // Mirror the picture about the pivot, horizontally / vertically.
    bool flipX = false;
    bool flipY = false;

    // World positions of the sprite rect's corners as drawn: the picture's
    // bottom-left, bottom-right, top-right and top-left, flips applied (a flipped
    // sprite's bottom-left corner lies on the right). All at the object's position
    // without a sprite.
    std::array<Vector3, 4> WorldCorners() const;
    // The world box around the drawn sprite; zero size without a sprite.
    Bounds bounds() const;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace tc
