#pragma once
// The record serializer: a registered record (or component) to JSON text and back,
// on the type registry. Fields are written by name in declaration order, base
// fields first, run-time fields included. Reading overlays: members present replace
// fields, missing ones keep their values, unknown ones are ignored, a member of the
// wrong type is skipped with a warning; text that is not a JSON object throws
// EngineError.
//
//   std::string text = tc::JsonUtility::ToJson(saveData, true);
//   tc::JsonUtility::FromJsonOverwrite(text, saveData);
//
// A record type with a static Reflect that was not registered is registered on
// first use under its C++ name; records nested in it must be registered by the app,
// before the records that hold them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/base/Json.h"
#include "platform/reflect/TypeRegistry.h"

namespace tc {
class Object;
}

namespace tc::JsonUtility {

namespace detail {
std::string ToJson(std::type_index type, FieldHost self, bool pretty);
void FromJsonOverwrite(std::string_view text, std::type_index type, FieldHost self);

template <class T>
void EnsureRegistered() {
    if constexpr (codec::Record<T>)
        if (!Registry::Has(typeid(T))) Registry::AddRecord<T>(codec::TypeLabel(typeid(T)));
}
}  // namespace detail

// pretty: one member per line, indented by 4 spaces.
template <class T>
std::string ToJson(const T& record, bool pretty = false) {
    detail::EnsureRegistered<T>();
    return detail::ToJson(typeid(T), record, pretty);
}

template <class T>
void FromJsonOverwrite(std::string_view text, T& record) {
    detail::EnsureRegistered<T>();
    detail::FromJsonOverwrite(text, typeid(T), record);
}

// While one is alive on this thread, the codecs write object references through its
// function instead of as hierarchy paths. Cloning uses it to write tokens that lead
// back to the exact objects. Scopes nest.
class ReferenceWriterScope {
public:
    using ObjectWriter = std::function<nlohmann::json(const std::shared_ptr<Object>&)>;
    explicit ReferenceWriterScope(ObjectWriter objects);
    ~ReferenceWriterScope();
    ReferenceWriterScope(const ReferenceWriterScope&) = delete;
    ReferenceWriterScope& operator=(const ReferenceWriterScope&) = delete;

    static const ReferenceWriterScope* Current();
    const ObjectWriter& objects() const { return objects_; }

private:
    ObjectWriter objects_;
    const ReferenceWriterScope* outer_;
};

}  // namespace tc::JsonUtility
