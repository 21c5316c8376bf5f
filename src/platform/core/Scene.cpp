/*
 * Looks up a scene's root by name: the first live match wins, and children are not searched.
 */
#include "platform/core/Scene.h"
#include "platform/core/GameObject.h"

namespace tc {

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name() == name && !r->destroyed()) return r.get();
    return nullptr;
}

}  // namespace tc
