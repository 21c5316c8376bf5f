#pragma once
// The argument of a call by name or a designer event: none, int, float, string or
// bool; or a component, which only an event's source passes (a slider passes itself).
#include <string>
#include <typeindex>
#include <variant>

namespace tc {

class Component;

using Arg = std::variant<std::monostate, int, float, std::string, bool, Component*>;
enum class ArgKind { None, Int, Float, String, Bool, Component };

inline ArgKind KindOf(const Arg& a) { return static_cast<ArgKind>(a.index()); }
const char* ArgKindName(ArgKind k);
std::string ArgToString(const Arg& a);

}  // namespace tc
