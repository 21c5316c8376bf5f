#pragma once
// Registers the graphics components (SpriteRenderer, WorldText, ParticleSystem,
// Animator, Camera), their enums and records, and the asset loaders of Sprite,
// AnimationClip and AnimatorController.
// The app and tests call it once; calling it again does nothing more.
#include <optional>

#include "platform/base/Math.h"

namespace tc {

class GameObject;

void RegisterGraphicsTypes();

// The local size (world units at scale 1) of the sprite the object's
// SpriteRenderer shows, if it has one with a sprite: a box collider's default size.
std::optional<Vector2> SpriteSizeOf(GameObject& obj);

}  // namespace tc
