#pragma once
// Queries on the 2D physics world of the running engine. Points are world units.
// Colliders are synced to their transforms before each query.
//
// "Topmost" orders the colliders under a point by the sorting order of their
// object's sprite renderer (higher first; none counts as 0), then by z (nearer the
// camera, smaller z, first), then by creation (later first).
#include <functional>
#include <optional>
#include <vector>

#include "platform/base/Math.h"

namespace tc {

class Collider2D;
class GameObject;

class Physics2D {
public:
    // The topmost collider taking part that contains the point, or null.
    static Collider2D* OverlapPoint(Vector2 world);
    // All of them, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 world);

    // The sorting order of the object's renderer, if it has one. The default reads
    // the registered "SpriteRenderer" component's "sortingOrder" field; the graphics
    // module may set a faster one.
    static std::function<std::optional<int>(const GameObject&)> sortingOrderProvider;
};

}  // namespace tc
