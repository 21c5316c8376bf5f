/*
 * Runs the loaders over a whole resource root and counts the files that fail. Each load goes
 * through Check, which turns an exception into a printed line, so one bad file does not stop the
 * rest. The build list's scenes come first, then a scan of the folder; scenesDone is shared by
 * both passes so that no scene is counted twice. The asset root and cache are global state,
 * switched at the start and put back at the end.
 */
#include "platform/data/Validator.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/data/BuildList.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/Template.h"

namespace tc {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOtherDataMarker = ".not-templates";

// Runs one check; a failure is one line and one bad file.
template <class Fn>
bool Check(std::ostream& out, const std::string& file, Fn&& fn) {
    try {
        fn();
        // A DataError already carries the file and JSON path in its text; other exceptions get the
        // file and a bare "$" put in front.
        return true;
    } catch (const DataError& e) {
        out << e.what() << '\n';
    } catch (const std::exception& e) {
        out << file << ": $: " << e.what() << '\n';
    }
    return false;
}

bool UnderOtherData(const fs::path& root, const fs::path& rel) {
    fs::path dir = root;
    // Stops before the last component, the file name: for "a/b/c.json" it looks in a and a/b, then
    // in the root itself.
    for (auto it = rel.begin(); it != rel.end() && std::next(it) != rel.end(); ++it) {
        dir /= *it;
        if (fs::exists(dir / kOtherDataMarker)) return true;
    }
    return fs::exists(root / kOtherDataMarker);
}

std::string WithoutJson(const fs::path& rel) {
    std::string s = rel.generic_string();
    // Cuts five characters unseen, so the path must end in ".json", as all those collected by the
    // scan do.
    return s.substr(0, s.size() - 5);
}

}  // namespace

int ValidateAssets(const fs::path& root, std::ostream& out) {
    std::unique_ptr<Engine> scratch;
    if (!Engine::CurrentOrNull()) scratch = std::make_unique<Engine>();
    fs::path oldRoot = Assets::Root();
    Assets::SetRoot(root);
    Assets::ClearCache();
    RegisterDataAssetLoaders();

    int bad = 0;
    std::set<std::string> scenesDone;  // resource paths
    const std::string listFile = (root / BuildList::kResourcePath).generic_string();
    std::vector<BuildEntry> list;
    if (!Check(out, listFile, [&] { list = BuildList::Load(root / BuildList::kResourcePath); })) ++bad;
    // Keeps the scan from loading the build list as a scene.
    scenesDone.insert(BuildList::kResourcePath);
    for (auto& e : list) {
        // Normalized, so "scenes/./a.json" and "scenes/a.json" count as one.
        if (!scenesDone.insert(fs::path(e.file).lexically_normal().generic_string()).second) continue;
        if (!Check(out, e.file, [&] { SceneLoader::BuildSceneFile(e.file); })) ++bad;
    }

    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(fs::relative(it->path(), root));
    // Makes the report order independent of how the file system lists folders.
    std::sort(files.begin(), files.end());
    if (ec) {
        out << root.generic_string() << ": $: cannot list the folder: " << ec.message() << '\n';
        ++bad;
    }

    for (auto& rel : files) {
        const std::string r = rel.generic_string();
        const std::string file = (root / rel).generic_string();
        if (*rel.begin() == "scenes") {
            if (scenesDone.insert(r).second && !Check(out, file, [&] { SceneLoader::BuildSceneFile(r); })) ++bad;
            continue;
        }
        // "wave.clip.json", "hand.sprite.json": other kinds name themselves in a second extension.
        if (r == "settings.json" || rel.stem().has_extension() || UnderOtherData(root, rel)) continue;
        if (!Check(out, file, [&] { Resources::Load(WithoutJson(rel)); })) ++bad;
    }

    Assets::ClearCache();
    Assets::SetRoot(oldRoot);
    return bad;
}

}  // namespace tc
