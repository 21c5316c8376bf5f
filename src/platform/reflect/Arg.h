#pragma once
// The argument of a call by name or a designer event: none, int, float, string or
// bool; or a component (any Reflected), which only an event's source passes (a
// slider passes itself).
#include <string>
#include <typeindex>
#include <variant>

namespace tc {

class Reflected;

using Arg = std::variant<std::monostate, int, float, std::string, bool, Reflected*>;
enum class ArgKind { None, Int, Float, String, Bool, Component };

inline ArgKind KindOf(const Arg& a) { return static_cast<ArgKind>(a.index()); }
const char* ArgKindName(ArgKind k);
std::string ArgToString(const Arg& a);

}  // namespace tc
