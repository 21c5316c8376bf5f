#pragma once
// An enum's data name and the names of its values, as templates, scenes and the
// automation spell them. Each enum declares them in its own header, right under
// its values, through a function found by argument lookup, so a new value and its
// name are one edit in one place:
//
//   enum class Fade { In = 0, Out = 2 };
//   inline const EnumNames<Fade>& NamesOf(Fade) {
//       static const EnumNames<Fade> n{"Fade", {{"In", Fade::In}, {"Out", Fade::Out}}};
//       return n;
//   }
//
// Registry::AddEnum<Fade>() registers them; EnumName(Fade::Out) reads one back.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tc {

template <class E>
struct EnumNames {
    static_assert(std::is_enum_v<E>);
    std::string name;
    std::vector<std::pair<std::string, E>> values;
};

// The value's name; empty for a value the table does not list.
template <class E>
const std::string& EnumName(E value) {
    static const std::string none;
    for (auto& [n, v] : NamesOf(value).values)
        if (v == value) return n;
    return none;
}

}  // namespace tc
