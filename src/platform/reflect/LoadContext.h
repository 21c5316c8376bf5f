#pragma once
// What a field codec needs from the loader: where it is (for messages), how to
// resolve references (after the whole tree is built) and how to load assets.
#include <functional>
#include <memory>
#include "platform/base/Json.h"
#include <string>
#include <typeindex>
#include <vector>

#include "platform/base/EngineError.h"

namespace tc {

class Object;
class GameObject;
class Component;
class Asset;
struct TypeInfo;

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
    // components in order until it accepts one (returns true).
    using TryAssign = std::function<bool(const std::shared_ptr<Object>&)>;
    virtual void DeferReference(const nlohmann::json& ref, bool component, std::type_index cppType,
                                TryAssign tryAssign);
    virtual std::shared_ptr<Asset> LoadAsset(std::type_index type, const std::string& assetPath);
};

}  // namespace tc
