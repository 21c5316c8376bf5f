/*
 * Gives text for an argument's kind and for its value, the latter chosen by the alternative the
 * variant holds.
 */
#include "platform/reflect/Arg.h"

#include <sstream>

namespace tc {

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Bool: return "bool";
        case ArgKind::Component: return "component";
    }
    // Reached only by a value outside the enum.
    return "?";
}

std::string ArgToString(const Arg& a) {
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            // The stream drops trailing zeros that std::to_string would keep: 0.5 gives 0.5, not
            // 0.500000.
            std::ostringstream o;
            o << f;
            return o.str();
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        // The pointer is not followed, so a null one prints the same.
        std::string operator()(Reflected*) const { return "<component>"; }
    };
    return std::visit(V{}, a);
}

}  // namespace tc
