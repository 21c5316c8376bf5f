/*
 * Connects the graphics classes to the engine: types go into Registry, and the functions that load
 * assets go into Assets. SpriteSizeOf stands apart from this setup and reads the sprite of a live
 * object.
 */
#include "platform/graphics/GraphicsTypes.h"

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/AnimatorController.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/WorldText.h"
#include "platform/core/Reflection.h"

namespace tc {

std::optional<Vector2> SpriteSizeOf(GameObject& obj) {
    auto* r = obj.GetComponent<SpriteRenderer>();
    // A missing renderer and a renderer without a sprite give the same answer, so the caller has
    // one case to handle.
    if (!r || !r->sprite) return std::nullopt;
    return r->sprite->size();
}

void RegisterGraphicsTypes() {
    Registry::AddEnum<TextAlignment>();
    Registry::AddRecord<ParticleEmission>("ParticleEmission");
    Registry::AddComponent<SpriteRenderer>("SpriteRenderer");
    Registry::AddComponent<WorldText>("WorldText");
    Registry::AddComponent<ParticleSystem>("ParticleSystem");
    Registry::AddComponent<Animator>("Animator");
    RegisterCameraType();

    // A loader is keyed by its asset's type and only forwards the path, so how a file is read
    // stays with the asset's class.
    Assets::RegisterLoader(typeid(Sprite), [](const std::string& p) { return Sprite::LoadFromResource(p); });
    Assets::RegisterLoader(typeid(AnimationClip), [](const std::string& p) { return AnimationClip::LoadFromResource(p); });
    Assets::RegisterLoader(typeid(AnimatorController),
                           [](const std::string& p) { return AnimatorController::LoadFromResource(p); });
}

}  // namespace tc
