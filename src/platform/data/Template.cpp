/*
 * Turns resource files into checked templates and puts copies of them, or of live objects, into a
 * scene. A load runs from Resources::Load through the asset cache to LoadTemplateAsset, which
 * parses the file and builds its tree once as a test. Each Instantiate then builds a fresh
 * detached tree and hands it to GameObject::Attach as the last step, so a failed build leaves the
 * scene untouched.
 */
#include "platform/data/Template.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/data/File.h"
#include "platform/data/SceneLoader.h"

namespace tc {
namespace {

// A template whose fields name templates: the chain being checked, to stop a cycle.
thread_local std::vector<std::string> gLoading;

std::filesystem::path FileOf(const std::string& path) {
    std::string p = path;
    // "Levels/3" and "Levels/3.json" reach the same file. The size test comes first because size()
    // - 5 would wrap around on a shorter name.
    if (p.size() < 5 || p.compare(p.size() - 5, 5, ".json") != 0) p += ".json";
    return Assets::Resolve(p);
}

std::shared_ptr<Asset> LoadTemplateAsset(const std::string& path) {
    std::filesystem::path p = FileOf(path);
    if (!File::Exists(p)) return nullptr;
    std::string file = p.generic_string();
    // The test build loads the templates named in fields before this call returns, so a file still
    // on the chain is a cycle: A names B, B names A, and the second entry for A throws.
    if (std::find(gLoading.begin(), gLoading.end(), file) != gLoading.end())
        throw DataError(file, "", "the template refers to itself (through '" + path + "')");
    gLoading.push_back(file);
    try {
        auto t = Template::FromJson(SceneLoader::ParseFile(p, file), file);
        gLoading.pop_back();
        return t;
    } catch (...) {
        // Without this pop, the next load of the file on this thread would be reported as a cycle.
        gLoading.pop_back();
        throw;
    }
}

Scene& SceneFor(Transform* parent) {
    if (!parent) return Engine::Current().activeScene();
    Scene* s = parent->gameObject().scene();
    if (!s) throw EngineError("cannot instantiate under '" + parent->gameObject().name() + "': it is not in a scene");
    return *s;
}

}  // namespace

std::shared_ptr<Template> Template::FromJson(nlohmann::json root, std::string file) {
    // Has to run before the moves below, which empty both arguments.
    SceneLoader::BuildObject(root, file);  // the check; the built tree is dropped
    return std::shared_ptr<Template>(new Template(std::move(root), std::move(file)));
}

const std::string& Template::rootName() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string fallback = "GameObject";
    auto it = json_.find("name");
    return it != json_.end() && it->is_string() ? it->get_ref<const std::string&>() : fallback;
}

std::shared_ptr<Template> Resources::Load(const std::string& path) {
    if (!File::Exists(FileOf(path))) return nullptr;
    if (!Assets::HasLoader(typeid(Template))) RegisterDataAssetLoaders();
    return Assets::Load<Template>(path);
}

Ref<GameObject> Instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
    Scene& scene = SceneFor(parent);
    auto root = SceneLoader::BuildObject(t.json(), t.file());
    return GameObject::Attach(std::move(root), scene, parent, worldPositionStays);
}

Ref<GameObject> Instantiate(const std::shared_ptr<Template>& t, Transform* parent, bool worldPositionStays) {
    if (!t) throw EngineError("Instantiate: the template is null (missing at its resource path?)");
    return Instantiate(*t, parent, worldPositionStays);
}

Ref<GameObject> Instantiate(GameObject& original, Transform* parent) {
    if (original.destroyed()) throw EngineError("Instantiate: the original " + original.DescribeForLog() + " is destroyed");
    Scene& scene = SceneFor(parent);
    auto root = SceneLoader::BuildClone(original);
    if (!parent) {
        // A root copy stands where the original stands in the world.
        Transform& from = original.transform();
        // The detached root has no parent, so world values can be written as local ones: a child
        // at local x 1 under an unrotated, unscaled parent at x 5 is copied to x 6.
        root->transform().set_localPosition(from.position());
        root->transform().set_localRotation(from.rotation());
        root->transform().set_localScale(from.lossyScale());
    }
    return GameObject::Attach(std::move(root), scene, parent, false);
}

void RegisterDataAssetLoaders() { Assets::RegisterLoader(typeid(Template), LoadTemplateAsset); }

}  // namespace tc
