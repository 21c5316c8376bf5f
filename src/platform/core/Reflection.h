#pragma once
// What a class's Reflect and the registration of types include: the type registry
// plus the codecs of core's own field types, references to scene objects (Ref<T>,
// written as hierarchy paths and resolved once the whole file is built) and assets
// (by resource path). A Ref or asset field registered without this header does not
// compile: CodecTraits has no other form for them.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/reflect/Codec.h"
#include "platform/reflect/TypeRegistry.h"

namespace tc {

class GameObject;

namespace codec {
// A live object as its hierarchy path (a component: its object's), or through the
// innermost JsonUtility::ReferenceWriterScope; null once it is gone.
nlohmann::json SaveObjectRef(const std::shared_ptr<Object>& o);
}  // namespace codec

// The asset at assetPath as `type`, loaded through the registered loader. A strict
// context that cannot have it fails naming the file and place; a lenient one warns
// and gives null.
std::shared_ptr<Asset> LoadAsset(LoadContext& c, std::type_index type, const std::string& assetPath);

template <class U>
struct CodecTraits<Ref<U>> {
    static void Load(Ref<U>& v, const nlohmann::json& j, LoadContext& c) {
        static_assert(std::is_base_of_v<Object, U>);
        Ref<U>* slot = &v;
        v = nullptr;
        c.DeferReference(j, !std::is_same_v<U, GameObject>, typeid(U), [slot](const std::shared_ptr<Reflected>& o) {
            auto t = std::dynamic_pointer_cast<U>(o);
            if (!t) return false;
            *slot = Ref<U>(t);
            return true;
        });
    }
    static nlohmann::json Save(const Ref<U>& v) {
        if (!v) return nullptr;
        return codec::SaveObjectRef(std::static_pointer_cast<Object>(v.lock()));
    }
    static std::string Kind() { return "reference to " + codec::TypeLabel(typeid(U)); }
};

template <class A>
struct CodecTraits<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static void Load(std::shared_ptr<A>& v, const nlohmann::json& j, LoadContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) {
            codec::Mismatch(c, "an asset path (string) for " + codec::TypeLabel(typeid(A)), j);
            v = nullptr;  // the codec has no old value to keep for assets
            return;
        }
        v = std::static_pointer_cast<A>(LoadAsset(c, typeid(A), j.get<std::string>()));
    }
    static nlohmann::json Save(const std::shared_ptr<A>& v) {
        if (!v) return nullptr;
        return v->path;
    }
    static std::string Kind() { return "asset " + codec::TypeLabel(typeid(A)); }
};

}  // namespace tc
