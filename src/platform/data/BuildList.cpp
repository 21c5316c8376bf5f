/*
 * Turns the build list JSON into BuildEntry values whose order gives the scene indices, and hands
 * them to the engine along with the scene builder. Install calls Load, which parses the file and
 * passes the document to Parse for checking. While Parse descends, nested LoadContext scopes track
 * the JSON path that a failure reports.
 */
#include "platform/data/BuildList.h"

#include <set>

#include "platform/core/Asset.h"
#include "platform/data/SceneLoader.h"
#include "platform/reflect/LoadContext.h"

namespace tc {

std::vector<BuildEntry> BuildList::Parse(const nlohmann::json& doc, const std::string& file) {
    LoadContext c;
    c.file = file;
    if (!doc.is_object() || !doc.contains("scenes")) c.Fail("expected {\"scenes\": [{\"name\", \"file\"}, ...]}");
    // Unknown members are refused, so a misspelt key is reported and not silently ignored.
    for (auto& [k, v] : doc.items())
        if (k != "scenes") {
            LoadContext::Scope s(c, "." + k);
            c.Fail("unknown member '" + k + "' of the build list (expected scenes)");
        }
    LoadContext::Scope s(c, ".scenes");
    const auto& list = doc["scenes"];
    if (!list.is_array()) c.Fail("expected a list of scenes, got " + std::string(list.type_name()));
    std::vector<BuildEntry> out;
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope e(c, "[" + std::to_string(i) + "]");
        const auto& entry = list[i];
        if (!entry.is_object()) c.Fail("expected {\"name\", \"file\"}, got " + std::string(entry.type_name()));
        BuildEntry b;
        for (auto& [k, v] : entry.items()) {
            LoadContext::Scope m(c, "." + k);
            if (k != "name" && k != "file") c.Fail("unknown member '" + k + "' of a scene entry (expected name, file)");
            if (!v.is_string() || v.get<std::string>().empty()) c.Fail("expected a non-empty string");
            (k == "name" ? b.name : b.file) = v.get<std::string>();
        }
        // Catches a missing key; an empty value was already refused in the loop above.
        if (b.name.empty() || b.file.empty()) c.Fail("a scene entry needs a name and a file");
        if (!names.insert(b.name).second) c.Fail("the scene name '" + b.name + "' is used twice");
        try {
            // Called only for its check; the entry keeps the path as written. An error is reported
            // again through the context, so that it carries the entry's position, such as
            // .scenes[2].file.
            Assets::Resolve(b.file);
        } catch (const EngineError& err) {
            LoadContext::Scope m(c, ".file");
            c.Fail(err.what());
        }
        out.push_back(std::move(b));
    }
    // The size test comes first because out[1] does not exist in a shorter list.
    if (out.size() < 2 || out[1].name != "Menu") c.Fail("scene index 1 must be named \"Menu\"");
    return out;
}

std::vector<BuildEntry> BuildList::Load(const std::filesystem::path& path) {
    std::string file = path.generic_string();
    return Parse(SceneLoader::ParseFile(path, file), file);
}

void BuildList::Install(Engine& engine) {
    engine.SetBuildList(Load(Assets::Root() / kResourcePath));
    engine.SetSceneBuilder(SceneLoader::Builder());
}

}  // namespace tc
