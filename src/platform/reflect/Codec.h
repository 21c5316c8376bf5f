/*
 * Maps a C++ type at compile time to the functions that read it from JSON and write it back.
 * CodecFor<T> wraps the statics of CodecTraits<T> in a ValueCodec, whose void pointers let fields
 * of different types be handled through one interface. The traits of single values and records
 * pass loading on to the functions in namespace codec, while those of lists call the traits of
 * their element, so nested lists and lists of records need no code of their own. Problems are
 * reported through the LoadContext that is passed all the way down.
 */
#pragma once
// Field codecs: how a C++ field type is read from template JSON and written back.
// CodecFor<T>() picks one at compile time; a type of another module provides its
// own by specialising CodecTraits<T> with static Load and Save, in a header of its
// own that whoever registers such a field includes (the engine's references and
// assets come so, from above this folder). A type with no form does not compile.
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/Math.h"
#include "platform/reflect/LoadContext.h"
#include "platform/reflect/Reflected.h"

namespace tc {

// The type is erased: value must point to an object of the very T given to CodecFor, because load
// and save cast it back without a check.
struct ValueCodec {
    std::string kind;  // for messages: "int", "list of Vector3", "reference to Step"
    void (*load)(void* value, const nlohmann::json& j, LoadContext& ctx) = nullptr;
    nlohmann::json (*save)(const void* value) = nullptr;
};

// A specialisation needs Kind besides Load and Save, as CodecFor uses all three. The second
// parameter is the slot for enable_if, through which one specialisation covers a whole family,
// such as every enum.
template <class T, class = void>
struct CodecTraits;  // specialise for custom value types

namespace codec {
// Implemented in Codec.cpp.
void LoadBool(bool&, const nlohmann::json&, LoadContext&);
void LoadInt(int&, const nlohmann::json&, LoadContext&);
void LoadLong(long long&, const nlohmann::json&, LoadContext&);
void LoadFloat(float&, const nlohmann::json&, LoadContext&);
void LoadDouble(double&, const nlohmann::json&, LoadContext&);
void LoadString(std::string&, const nlohmann::json&, LoadContext&);
void LoadVector2(Vector2&, const nlohmann::json&, LoadContext&);
void LoadVector3(Vector3&, const nlohmann::json&, LoadContext&);
void LoadQuaternion(Quaternion&, const nlohmann::json&, LoadContext&);
void LoadColor(Color&, const nlohmann::json&, LoadContext&);
// Works on an int so that one function serves all enums. v must hold the current value on entry,
// since a refused one leaves it as it is.
void LoadEnum(std::type_index t, int& v, const nlohmann::json&, LoadContext&);
nlohmann::json SaveEnum(std::type_index t, int v);
void LoadRecord(std::type_index t, FieldHost rec, const nlohmann::json&, LoadContext&);
nlohmann::json SaveRecord(std::type_index t, FieldHost rec);
// Strict: the load fails. Lenient: a warning, and the caller keeps the old value.
void Mismatch(LoadContext& c, const std::string& expected, const nlohmann::json& j);
std::string TypeLabel(std::type_index t);

// A plain record held by value; reflected objects are held by reference only.
template <class T>
concept Record = requires { &T::Reflect; } && !std::is_base_of_v<Reflected, T>;
}  // namespace codec

template <class T>
const ValueCodec& CodecFor();

template <class T>
struct CodecTraits<T, std::enable_if_t<std::is_same_v<T, bool>>> {
    static void Load(T& v, const nlohmann::json& j, LoadContext& c) { codec::LoadBool(v, j, c); }
    static nlohmann::json Save(const T& v) { return v; }
    static std::string Kind() { return "bool"; }
};
template <>
struct CodecTraits<int> {
    static void Load(int& v, const nlohmann::json& j, LoadContext& c) { codec::LoadInt(v, j, c); }
    static nlohmann::json Save(const int& v) { return v; }
    static std::string Kind() { return "int"; }
};
template <>
struct CodecTraits<long long> {
    static void Load(long long& v, const nlohmann::json& j, LoadContext& c) { codec::LoadLong(v, j, c); }
    static nlohmann::json Save(const long long& v) { return v; }
    static std::string Kind() { return "long"; }
};
template <>
struct CodecTraits<float> {
    static void Load(float& v, const nlohmann::json& j, LoadContext& c) { codec::LoadFloat(v, j, c); }
    // Widening a finite float to the double held by the JSON is exact, so loading gives the same
    // float back.
    static nlohmann::json Save(const float& v) { return v; }
    static std::string Kind() { return "float"; }
};
template <>
struct CodecTraits<double> {
    static void Load(double& v, const nlohmann::json& j, LoadContext& c) { codec::LoadDouble(v, j, c); }
    static nlohmann::json Save(const double& v) { return v; }
    static std::string Kind() { return "double"; }
};
template <>
struct CodecTraits<std::string> {
    static void Load(std::string& v, const nlohmann::json& j, LoadContext& c) { codec::LoadString(v, j, c); }
    static nlohmann::json Save(const std::string& v) { return v; }
    static std::string Kind() { return "string"; }
};
template <>
struct CodecTraits<Vector2> {
    static void Load(Vector2& v, const nlohmann::json& j, LoadContext& c) { codec::LoadVector2(v, j, c); }
    // The JSON library takes a braced list of pairs that each begin with a string as an object, so
    // this is {"x": ..., "y": ...}, a form LoadVector2 reads.
    static nlohmann::json Save(const Vector2& v) { return {{"x", v.x}, {"y", v.y}}; }
    static std::string Kind() { return "Vector2"; }
};
template <>
struct CodecTraits<Vector3> {
    static void Load(Vector3& v, const nlohmann::json& j, LoadContext& c) { codec::LoadVector3(v, j, c); }
    static nlohmann::json Save(const Vector3& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
    static std::string Kind() { return "Vector3"; }
};
template <>
struct CodecTraits<Quaternion> {
    static void Load(Quaternion& v, const nlohmann::json& j, LoadContext& c) { codec::LoadQuaternion(v, j, c); }
    // Written as the four parts, which LoadQuaternion reads in its object form; a list would be
    // taken as Euler angles.
    static nlohmann::json Save(const Quaternion& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }
    static std::string Kind() { return "Quaternion"; }
};
template <>
struct CodecTraits<Color> {
    static void Load(Color& v, const nlohmann::json& j, LoadContext& c) { codec::LoadColor(v, j, c); }
    // Written as floats, as the "#rrggbbaa" form would round each channel to a step of 1/255.
    static nlohmann::json Save(const Color& v) { return {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}}; }
    static std::string Kind() { return "Color"; }
};
template <class E>
struct CodecTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Load(E& v, const nlohmann::json& j, LoadContext& c) {
        // Starts from the current value, so that after a refusal in a lenient load the cast below
        // puts the same value back.
        int i = static_cast<int>(v);
        codec::LoadEnum(typeid(E), i, j, c);
        v = static_cast<E>(i);
    }
    static nlohmann::json Save(const E& v) { return codec::SaveEnum(typeid(E), static_cast<int>(v)); }
    static std::string Kind() { return "enum " + codec::TypeLabel(typeid(E)); }
};
// Chosen for types with a Reflect member that do not derive from Reflected. The fields are found
// at run time by typeid, so R must be in the registry before a value is loaded or saved.
template <class R>
struct CodecTraits<R, std::enable_if_t<codec::Record<R>>> {
    static void Load(R& v, const nlohmann::json& j, LoadContext& c) { codec::LoadRecord(typeid(R), v, j, c); }
    static nlohmann::json Save(const R& v) { return codec::SaveRecord(typeid(R), v); }
    static std::string Kind() { return "record " + codec::TypeLabel(typeid(R)); }
};
template <class U>
struct CodecTraits<std::vector<U>> {
    static void Load(std::vector<U>& v, const nlohmann::json& j, LoadContext& c) {
        if (!j.is_array()) {
            if (c.strict) c.Fail("expected a list of " + CodecTraits<U>::Kind());
            c.Warn("expected a list; kept the old value");
            return;
        }
        // Emptied before resizing so that each element starts fresh and takes nothing from the old
        // list. With old [5, 6] and JSON [1, "a"], a lenient load gives [1, 0]: the second element
        // is refused and keeps its new zero, not the 6.
        v.clear();
        v.resize(j.size());  // sized before loading: deferred references point into it
        for (size_t i = 0; i < j.size(); ++i) {
            // Adds the index to the context while the element loads, so a problem inside it can be
            // told from one in its neighbours.
            LoadContext::Scope s(c, "[" + std::to_string(i) + "]");
            CodecTraits<U>::Load(v[i], j[i], c);
        }
    }
    static nlohmann::json Save(const std::vector<U>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (auto& e : v) a.push_back(CodecTraits<U>::Save(e));
        return a;
    }
    static std::string Kind() { return "list of " + CodecTraits<U>::Kind(); }
};
// std::vector<bool> hands out proxies, not bool&, so it loads element by element.
template <>
struct CodecTraits<std::vector<bool>> {
    static void Load(std::vector<bool>& v, const nlohmann::json& j, LoadContext& c) {
        if (!j.is_array()) {
            if (c.strict) c.Fail("expected a list of bool");
            c.Warn("expected a list; kept the old value");
            return;
        }
        // As with other lists the old content goes entirely, and the new length is that of the
        // JSON.
        v.assign(j.size(), false);
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s(c, "[" + std::to_string(i) + "]");
            // LoadBool needs a real bool to refer to; an element refused in a lenient load
            // therefore ends up false.
            bool b = false;
            codec::LoadBool(b, j[i], c);
            v[i] = b;
        }
    }
    static nlohmann::json Save(const std::vector<bool>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (bool e : v) a.push_back(e);
        return a;
    }
    static std::string Kind() { return "list of bool"; }
};
// Makes one codec per type, on the first call, and returns the same object from then on, so its
// address can be kept. The lambdas capture nothing, which is what lets them convert to the plain
// function pointers of ValueCodec.
template <class T>
const ValueCodec& CodecFor() {
    // Kind runs only once, here. For an enum or record it asks the registry for the name, so a
    // type registered after this point keeps the fallback name in kind.
    static const ValueCodec c{
        CodecTraits<T>::Kind(),
        [](void* v, const nlohmann::json& j, LoadContext& ctx) { CodecTraits<T>::Load(*static_cast<T*>(v), j, ctx); },
        [](const void* v) -> nlohmann::json { return CodecTraits<T>::Save(*static_cast<const T*>(v)); }};
    return c;
}

}  // namespace tc
