#pragma once
// A template: one object tree in JSON (assets/<path>.json), parsed and checked when
// it is loaded, instantiated any number of times. Loaded templates are cached as
// assets; a field of type std::shared_ptr<Template> names one by its resource path.
#include <memory>
#include "platform/base/Json.h"
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"

namespace tc {

class Template : public Asset {
public:
    // Checks the tree by building it detached (nothing attached, no hook runs); a
    // fault is a DataError naming `file` and the JSON path. Needs a current Engine.
    static std::shared_ptr<Template> FromJson(nlohmann::json root, std::string file);

    const nlohmann::json& json() const { return json_; }
    const std::string& file() const { return file_; }  // for messages
    const std::string& rootName() const;

private:
    Template(nlohmann::json root, std::string file) : json_(std::move(root)), file_(std::move(file)) {}
    nlohmann::json json_;
    std::string file_;
};

struct Resources {
    // "Levels/3" reads assets/Levels/3.json (cached). Null when there is no such
    // file; a DataError when it is malformed or refers to what does not exist.
    static std::shared_ptr<Template> Load(const std::string& path);
};

// Builds the tree detached and attaches it (under parent, or at the root of the
// active scene) only when all of it loaded; the hooks run then. A fault is a
// DataError and nothing is attached.
Ref<GameObject> Instantiate(const Template& t, Transform* parent = nullptr, bool worldPositionStays = false);
// The same for a template held by pointer; a null (missing) one is an EngineError.
Ref<GameObject> Instantiate(const std::shared_ptr<Template>& t, Transform* parent = nullptr,
                            bool worldPositionStays = false);
// A copy of a live object and its children, through its JSON form: references into
// the copied tree point at the copy, references outside it are kept. The copy keeps
// the original's name; under a parent it takes the original's local position,
// rotation and scale, at the root its world ones.
Ref<GameObject> Instantiate(GameObject& original, Transform* parent = nullptr);

// Registers the asset loader for templates; the app calls it once at start.
void RegisterDataAssetLoaders();

}  // namespace tc

// Use:
//   auto level = tc::Resources::Load("Levels/" + std::to_string(n));
//   tc::Ref<tc::GameObject> root = tc::Instantiate(level);  // throws when level is null
