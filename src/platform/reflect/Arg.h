#pragma once
// The argument of a call by name or a designer event: none, int, float, string or bool.
#include <string>
#include <typeindex>
#include <variant>

namespace tc {

using Arg = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind { None, Int, Float, String, Bool };

inline ArgKind KindOf(const Arg& a) { return static_cast<ArgKind>(a.index()); }
const char* ArgKindName(ArgKind k);
std::string ArgToString(const Arg& a);

}  // namespace tc
