#pragma once
// What a field codec needs from the loader: where it is (for messages), where a
// lenient load's warnings go, and how to resolve references (after the whole tree
// is built). The loader that owns the context supplies the last two.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/base/EngineError.h"
#include "platform/base/Json.h"

namespace tc {

class Reflected;

// A data file that cannot be loaded: the message names the file and the JSON path.
struct DataError : EngineError {
    DataError(const std::string& file, const std::string& jsonPath, const std::string& what)
        : EngineError(file + ": " + (jsonPath.empty() ? "$" : jsonPath) + ": " + what), file(file), jsonPath(jsonPath) {}
    std::string file, jsonPath;
};

class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Strict: unknown members and wrong types are errors (scenes, templates).
    // Lenient: unknown members are ignored, wrong types skipped with a warning (records).
    bool strict = true;
    std::string file;
    std::vector<std::string> path;  // JSON path parts, "/a/b" ".a[2]"
    // Where Warn sends its line ("file: $.path: what"); the record reader logs it.
    // Without one a warning fails the load instead: nothing is dropped unsaid.
    std::function<void(const std::string& line)> warnings;

    std::string PathString() const;
    [[noreturn]] void Fail(const std::string& what) const;
    void Warn(const std::string& what) const;

    struct Scope {
        LoadContext& c;
        Scope(LoadContext& ctx, std::string part) : c(ctx) { c.path.push_back(std::move(part)); }
        ~Scope() { c.path.pop_back(); }
    };

    // A reference is resolved once the whole file is built. For an object reference
    // tryAssign gets the object; for a component reference it gets the target's
    // components in order until it accepts one (returns true). Here, with no loader
    // to resolve them, only an empty reference is allowed.
    using TryAssign = std::function<bool(const std::shared_ptr<Reflected>&)>;
    virtual void DeferReference(const nlohmann::json& ref, bool component, std::type_index cppType,
                                TryAssign tryAssign);
};

}  // namespace tc
