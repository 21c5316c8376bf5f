#pragma once
// The type registry: for each component type its name, designer fields, run-time
// fields and the methods callable by name; for plain records their fields; for
// enums their names. It knows types by name and base only: a component type here is
// any class derived from Reflected, registered with AddComponent. Each class
// describes itself in one static function beside its own code:
//
//   void Step::Reflect(TypeBuilder<Step>& t) {
//       t.field("inputType", &Step::inputType).method("ProceedToSubSteps", &Step::ProceedToSubSteps);
//   }
//
// and the app registers it once: Registry::AddComponent<Step>("Step"). Registering
// the same type again under the same name changes nothing; a name taken by another
// type, or a second name for a type, is an EngineError naming both (a start-up
// error: the app stops before any scene loads). Enums bring their names from the
// table beside them (EnumNames.h).
//
// A class family may add facts of its own as a type registers: a static
// `template <class T> static void OnRegistering(TypeInfo&)` in its root class is
// called with the new type's info before its Reflect runs (the engine's components
// take their default base and per-frame hooks from it).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/base/EngineError.h"
#include "platform/base/Json.h"
#include "platform/reflect/Arg.h"
#include "platform/reflect/Codec.h"
#include "platform/reflect/EnumNames.h"
#include "platform/reflect/Reflected.h"

namespace tc {

template <class T>
class TypeBuilder;

struct FieldInfo {
    std::string name;
    const ValueCodec* codec = nullptr;
    bool designer = true;  // false: run-time, readable only
    bool secret = false;   // an ad id or token: outside readers see a placeholder

    // The field's value inside the object or record that holds it.
    void* In(FieldHost self) const { return address_(self.get()); }

private:
    template <class T>
    friend class TypeBuilder;
    std::function<void*(void* self)> address_;  // self as FieldHost gives it
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::type_index enumType = typeid(void);  // enum parameters (passed as Int); component parameters
    std::function<void(Reflected&, const Arg&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    bool isComponent = false;  // registered with AddComponent: made, found and called as a Reflected
    std::function<std::shared_ptr<Reflected>()> create;
    // Whether an object is of this C++ class or derives from it; the base chain
    // declared with TypeBuilder::base must say the same (finding by type trusts it).
    bool (*isInstance)(const Reflected&) = nullptr;
    std::vector<FieldInfo> fields;    // own fields, declaration order
    std::vector<MethodInfo> methods;  // own methods

    const FieldInfo* FindField(std::string_view n) const;
    // Picks the overload for the argument (int may go to a float parameter). A null
    // component argument matches any method taking a component (load-time checks).
    const MethodInfo* FindMethod(std::string_view n, const Arg& arg) const;
    std::vector<const MethodInfo*> FindMethods(std::string_view n) const;
    bool HasMethod(std::string_view n) const { return !FindMethods(n).empty(); }
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;  // base first
    bool IsA(const TypeInfo& other) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const std::string* NameOf(int v) const;
    const int* ValueOf(std::string_view n) const;
};

class Registry {
public:
    template <class T>
    static TypeInfo& AddComponent(std::string name);
    template <class T>
    static TypeInfo& AddRecord(std::string name);
    // The enum's own table, found by NamesOf(E) beside the enum.
    template <class E>
    static void AddEnum() {
        const EnumNames<E>& names = NamesOf(E{});
        EnumInfo info{names.name, {}};
        for (auto& [n, v] : names.values) info.values.emplace_back(n, static_cast<int>(v));
        AddEnumInfo(typeid(E), std::move(info));
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo& Require(std::type_index type);  // throws with the C++ name
    // The registered type of this object's own class; throws when it has none.
    static const TypeInfo& TypeOf(const Reflected& object) { return Require(typeid(object)); }
    static const EnumInfo* FindEnum(std::type_index type);
    static std::vector<const TypeInfo*> All();
    static void AddEnumInfo(std::type_index t, EnumInfo info);
    // The stored info; null when this type is already registered under this name.
    static TypeInfo* Insert(TypeInfo info);
    static bool Has(std::type_index type) { return Find(type) != nullptr; }
};

namespace detail {
template <class P>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int Get(const Arg& a) { return std::get<int>(a); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float Get(const Arg& a) {
        if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
        return std::get<float>(a);
    }
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool Get(const Arg& a) { return std::get<bool>(a); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string Get(const Arg& a) { return std::get<std::string>(a); }
};
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    TypeInfo& info() { return info_; }

    // The registered base whose fields and methods this type inherits.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &Registry::Require(typeid(B));
        return *this;
    }
    // A designer field: loaded from templates, readable from outside.
    template <class F>
    TypeBuilder& field(std::string name, F T::*member) {
        return Add(std::move(name), &CodecFor<F>(), Address(member), true);
    }
    // A run-time field: readable (automation, records) but not set from templates.
    template <class F>
    TypeBuilder& runtime(std::string name, F T::*member) {
        return Add(std::move(name), &CodecFor<F>(), Address(member), false);
    }
    // Marks the field added last as a secret (ad ids, tokens): FieldToJson gives
    // outside readers kSecretPlaceholder; records and templates still hold the value.
    TypeBuilder& secret() {
        if (info_.fields.empty()) throw EngineError(info_.name + ": secret() needs a field before it");
        info_.fields.back().secret = true;
        return *this;
    }
    template <class R>
    TypeBuilder& method(std::string name, R (T::*fn)()) {
        info_.methods.push_back(MethodInfo{std::move(name), ArgKind::None, typeid(void),
                                           [fn](Reflected& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class R, class P>
    TypeBuilder& method(std::string name, R (T::*fn)(P)) {
        using PV = std::remove_cvref_t<P>;
        if constexpr (std::is_base_of_v<Reflected, PV>) {
            static_assert(std::is_lvalue_reference_v<P>, "a component parameter is taken by reference");
            info_.methods.push_back(MethodInfo{std::move(name), ArgKind::Component, typeid(PV),
                                               [fn](Reflected& c, const Arg& a) {
                                                   auto* p = dynamic_cast<PV*>(std::get<Reflected*>(a));
                                                   if (!p) throw EngineError("a call by name got a component of the wrong type");
                                                   (static_cast<T&>(c).*fn)(*p);
                                               }});
        } else if constexpr (std::is_enum_v<PV>) {
            info_.methods.push_back(MethodInfo{std::move(name), ArgKind::Int, typeid(PV), [fn](Reflected& c, const Arg& a) {
                                                   (static_cast<T&>(c).*fn)(static_cast<PV>(std::get<int>(a)));
                                               }});
        } else {
            info_.methods.push_back(MethodInfo{std::move(name), detail::ArgTraits<PV>::kind, typeid(void),
                                               [fn](Reflected& c, const Arg& a) {
                                                   (static_cast<T&>(c).*fn)(detail::ArgTraits<PV>::Get(a));
                                               }});
        }
        return *this;
    }

private:
    TypeBuilder& Add(std::string name, const ValueCodec* codec, std::function<void*(void*)> address, bool designer) {
        FieldInfo f;
        f.name = std::move(name);
        f.codec = codec;
        f.designer = designer;
        f.address_ = std::move(address);
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // Undoes what FieldHost did to a T.
    template <class F, class C>
    static std::function<void*(void*)> Address(F C::*member) {
        if constexpr (std::is_base_of_v<Reflected, T>) {
            return [member](void* self) -> void* {
                return &(static_cast<T*>(static_cast<Reflected*>(self))->*member);
            };
        } else {
            return [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        }
    }
    TypeInfo& info_;
};

template <class T>
TypeInfo& Registry::AddComponent(std::string name) {
    static_assert(std::is_base_of_v<Reflected, T>, "AddComponent needs a class derived from Reflected");
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.isComponent = true;
    info.isInstance = [](const Reflected& r) { return dynamic_cast<const T*>(&r) != nullptr; };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::shared_ptr<Reflected>(std::make_shared<T>()); };
    if constexpr (requires { T::template OnRegistering<T>(info); }) T::template OnRegistering<T>(info);
    TypeInfo* inserted = Insert(std::move(info));
    if (!inserted) return const_cast<TypeInfo&>(*Find(typeid(T)));
    TypeInfo& stored = *inserted;
    TypeBuilder<T> b(stored);
    T::Reflect(b);
    return stored;
}

template <class T>
TypeInfo& Registry::AddRecord(std::string name) {
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    TypeInfo* inserted = Insert(std::move(info));
    if (!inserted) return const_cast<TypeInfo&>(*Find(typeid(T)));
    TypeInfo& stored = *inserted;
    TypeBuilder<T> b(stored);
    T::Reflect(b);
    return stored;
}

// Writes a value through its codec (references as hierarchy paths, assets by path).
// A field's value for outside readers (automation, diagnostics); a secret field
// gives kSecretPlaceholder.
inline constexpr const char* kSecretPlaceholder = "(secret)";
nlohmann::json FieldToJson(const FieldInfo& f, FieldHost self);

}  // namespace tc
