/*
 * Keeps the registered types and enums in one process-wide state and answers lookups by name and
 * by C++ type. Insert and AddEnumInfo run the same duplicate check before they touch the maps, so
 * a refused registration leaves the state as it was. Member lookups walk from a type up its base
 * chain, which links stored infos by address. A base must be registered before a type that names
 * it, as Require throws otherwise.
 */
#include "platform/base/TypeName.h"
#include "platform/reflect/TypeRegistry.h"

#include <deque>
#include <unordered_map>


namespace tc {
namespace {
struct RegistryState {
    // The maps and the base links point into this deque: push_back leaves its elements in place,
    // where a vector could move them.
    std::deque<TypeInfo> types;  // stable addresses
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, EnumInfo> enums;
    std::unordered_map<std::string, std::type_index> enumByName;
};
// Built on the first call, so a registration made during static initialisation finds it ready.
RegistryState& reg() {
    static RegistryState r;
    return r;
}
// Registering `type` under `name`: true when exactly that is there already; a name
// held by another type, or another name for this type, is a start-up error naming both.
bool AlreadyRegistered(const char* what, const std::string& name, std::type_index type,
                       const std::type_index* typeOfName, const std::string* nameOfType) {
    // "Step" added again for the same class ends here. The same class under a new name finds no
    // holder of that name and reaches the nameOfType error.
    if (typeOfName && *typeOfName == type) return true;
    if (typeOfName)
        throw EngineError(std::string(what) + " name \"" + name + "\" is registered twice: for " +
                          ReadableTypeName(typeOfName->name()) + " and for " + ReadableTypeName(type.name()));
    if (nameOfType)
        throw EngineError(std::string(what) + " " + ReadableTypeName(type.name()) + " is registered twice: as \"" +
                          *nameOfType + "\" and as \"" + name + "\"");
    return false;
}
}  // namespace

TypeInfo* Registry::Insert(TypeInfo info) {
    auto& r = reg();
    auto byName = r.byName.find(info.name);
    auto byType = r.byType.find(info.type);
    // The null return makes AddComponent and AddRecord skip Reflect, which would otherwise append
    // the same fields and methods again.
    if (AlreadyRegistered("type", info.name, info.type, byName == r.byName.end() ? nullptr : &byName->second->type,
                          byType == r.byType.end() ? nullptr : &byType->second->name))
        return nullptr;
    r.types.push_back(std::move(info));
    // info has been moved from, so the map keys come from the stored element.
    TypeInfo* t = &r.types.back();
    r.byName[t->name] = t;
    r.byType[t->type] = t;
    return t;
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& r = reg();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) {
    auto& r = reg();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

const TypeInfo& Registry::Require(std::type_index type) {
    if (auto* t = Find(type)) return *t;
    throw EngineError("type " + ReadableTypeName(type.name()) + " is not registered (Registry::AddComponent / AddRecord)");
}

const EnumInfo* Registry::FindEnum(std::type_index type) {
    auto& r = reg();
    auto it = r.enums.find(type);
    return it == r.enums.end() ? nullptr : &it->second;
}

void Registry::AddEnumInfo(std::type_index t, EnumInfo info) {
    auto& r = reg();
    auto byName = r.enumByName.find(info.name);
    auto byType = r.enums.find(t);
    if (AlreadyRegistered("enum", info.name, t, byName == r.enumByName.end() ? nullptr : &byName->second,
                          byType == r.enums.end() ? nullptr : &byType->second.name))
        return;
    r.enumByName.emplace(info.name, t);
    r.enums.emplace(t, std::move(info));
}

std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> v;
    for (auto& t : reg().types) v.push_back(&t);
    return v;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    // Own fields are searched first, so a field hides one of the same name in a base.
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

std::vector<const MethodInfo*> TypeInfo::FindMethods(std::string_view n) const {
    std::vector<const MethodInfo*> r;
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == n) r.push_back(&m);
    return r;
}

// An exact kind beats conversion: with f(float) declared before f(int), the argument 3 still picks
// f(int). Among equal matches a type's own methods come before inherited ones. Null means no
// overload fits.
const MethodInfo* TypeInfo::FindMethod(std::string_view n, const Arg& arg) const {
    ArgKind k = KindOf(arg);
    auto ms = FindMethods(n);
    if (k == ArgKind::Component) {
        Reflected* given = std::get<Reflected*>(arg);
        for (auto* m : ms) {
            if (m->arg != k) continue;
            // For this kind enumType holds the parameter's class; if that class is unregistered,
            // only a null argument can match.
            const TypeInfo* param = Registry::Find(m->enumType);
            if (!given || (param && Registry::TypeOf(*given).IsA(*param))) return m;
        }
        return nullptr;
    }
    for (auto* m : ms)
        if (m->arg == k) return m;
    if (k == ArgKind::Int)
        for (auto* m : ms)
            if (m->arg == ArgKind::Float) return m;
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base) base->ForEachField(fn);
    for (auto& f : fields) fn(f);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Comparing addresses is enough, because Insert keeps one TypeInfo per C++ type.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const std::string* EnumInfo::NameOf(int v) const {
    for (auto& [n, i] : values)
        if (i == v) return &n;
    return nullptr;
}

const int* EnumInfo::ValueOf(std::string_view n) const {
    for (auto& [name, i] : values)
        if (name == n) return &i;
    return nullptr;
}

nlohmann::json FieldToJson(const FieldInfo& f, FieldHost self) {
    // Tested before the codec runs, so the real value never enters the JSON.
    if (f.secret) return kSecretPlaceholder;
    return f.codec->save(f.In(self));
}

}  // namespace tc
