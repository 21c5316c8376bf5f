#pragma once
// What the world pass draws this frame, back to front: sprites, particles and world
// texts of active objects in the loaded scenes (the active scene, then the objects
// kept across loads), ordered by sortingOrder and, for equal orders, by scene order
// (depth first, parents before children, siblings in order; a particle system's
// particles oldest first). z plays no part. Canvases are drawn after this pass, from
// the user interface's own list.
//
// The SDL renderer reads it in Phase::Render; headless checks read it too. Items
// point at the components and sprites they came from: valid until the next change
// of the scene, so use a list within the frame that collected it.
//
//   for (const RenderItem& it : RenderList::Collect().items) Draw(it);
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/WorldText.h"

namespace tc {

enum class RenderKind { Sprite, Particle, Text };

struct RenderItem {
    RenderKind kind = RenderKind::Sprite;
    int sortingOrder = 0;
    const Component* source = nullptr;  // the renderer, particle system or text

    // Sprite and Particle: world corners of the picture's bottom-left, bottom-right,
    // top-right and top-left (flips already applied; a quad may be rotated).
    std::array<Vector2, 4> corners{};
    Color color;
    std::shared_ptr<const Sprite> sprite;  // null only for a particle: a plain disc
    std::string_view texturePath;          // into *sprite; empty for one made from bytes
    Rect region;                           // picture pixels, top-left origin, y down
    bool flipX = false, flipY = false;     // for information; corners carry them

    // Text: the anchor in world units, rotation about z in degrees, the line height
    // in world units (scale included).
    std::string text;
    Vector2 position;
    float rotation = 0;
    float fontSize = 0;
    TextAlignment alignment = TextAlignment::Center;
    std::string font;
};

class RenderList {
public:
    std::vector<RenderItem> items;  // draw order

    // From the current engine's loaded scenes.
    static RenderList Collect();
};

}  // namespace tc
