/*
 * Turns the loader's current JSON path into error and warning text, and refuses non-null
 * references unless a derived context resolves them.
 */
#include "platform/reflect/LoadContext.h"


namespace tc {

std::string LoadContext::PathString() const {
    std::string s = "$";
    // Parts carry their own separators: "/a" and ".b[2]" give "$/a.b[2]".
    for (auto& p : path) s += p;
    return s;
}

void LoadContext::Fail(const std::string& what) const { throw DataError(file, PathString(), what); }

void LoadContext::Warn(const std::string& what) const {
    if (!warnings) Fail(what);
    warnings(file + ": " + PathString() + ": " + what);
}

void LoadContext::DeferReference(const nlohmann::json& ref, bool, std::type_index, TryAssign) {
    if (ref.is_null()) return;  // an empty reference needs no resolver
    Fail("references are not allowed here");
}

}  // namespace tc
