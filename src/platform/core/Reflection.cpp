/*
 * Saves object references as hierarchy paths and loads assets, turning a loader's EngineError into
 * the load context's own failure or warning.
 */
#include "platform/core/Reflection.h"

#include "platform/core/GameObject.h"
#include "platform/core/JsonUtility.h"

namespace tc {

nlohmann::json codec::SaveObjectRef(const std::shared_ptr<Object>& o) {
    if (!o || o->destroyed()) return nullptr;
    // Asked before the path forms, so an active scope decides how game objects and components
    // alike are written.
    if (auto* w = JsonUtility::ReferenceWriterScope::Current()) return w->objects()(o);
    if (auto* g = dynamic_cast<GameObject*>(o.get())) return g->HierarchyPath();
    if (auto* comp = dynamic_cast<Component*>(o.get())) {
        Ref<GameObject> owner = comp->gameObjectRef();
        if (!owner) return nullptr;
        // Components of one object all save the same path.
        return owner->HierarchyPath();
    }
    return nullptr;
}

std::shared_ptr<Asset> LoadAsset(LoadContext& c, std::type_index type, const std::string& assetPath) {
    try {
        return Assets::LoadAs(type, assetPath);
    } catch (const EngineError& e) {
        if (c.strict) c.Fail(e.what());
        c.Warn(std::string(e.what()) + "; left empty");
        return nullptr;
    }
}

}  // namespace tc
