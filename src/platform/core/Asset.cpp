/*
 * Hands out shared assets keyed by requested type and path: a hit in the engine's cache returns
 * the object already held, a miss runs the loader registered for that type and caches its result.
 * Loaders serve the whole process and must be registered before the first load of their type,
 * while root and cache belong to each engine's state.
 */
#include "platform/core/Asset.h"
#include "platform/base/EngineError.h"
#include "platform/core/EngineLocal.h"

#include <map>
#include <unordered_map>

namespace tc {
namespace {
const std::filesystem::path kDefaultRoot = "assets";

// The loaders are a table filled at start-up, as the type registry is; the root
// and the cache are each engine's.
std::unordered_map<std::type_index, Assets::Loader>& loaders() {
    static std::unordered_map<std::type_index, Assets::Loader> l;
    return l;
}

struct AssetState {
    std::filesystem::path root = kDefaultRoot;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
};
EngineLocal<AssetState> gState;

AssetState& st() { return gState.Require("Assets"); }
}  // namespace

void Assets::SetRoot(std::filesystem::path root) { st().root = std::move(root); }
std::filesystem::path Assets::Root() {
    // Any thread: a worker reads its engine's (the settings file).
    if (Engine::CurrentOrNull()) return st().root;
    if (auto held = gState.Shared()) return held->root;
    return kDefaultRoot;
}

std::filesystem::path Assets::Resolve(const std::string& path) {
    std::filesystem::path p(path);
    if (path.empty() || p.is_absolute()) throw EngineError("asset path '" + path + "' must be relative to the resource root");
    // Compares whole path components, so "a..b/c" passes while "a/../b" is refused even though it
    // would stay under the root.
    for (auto& part : p)
        if (part == "..") throw EngineError("asset path '" + path + "' leaves the resource root");
    return Root() / p;
}

void Assets::RegisterLoader(std::type_index type, Loader loader) { loaders()[type] = std::move(loader); }
bool Assets::HasLoader(std::type_index type) { return loaders().count(type) != 0; }

std::shared_ptr<Asset> Assets::LoadAs(std::type_index type, const std::string& path) {
    auto& s = st();
    auto key = std::make_pair(type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto l = loaders().find(type);
    if (l == loaders().end()) throw EngineError(std::string("no loader for assets of type ") + type.name());
    // A loader that throws or returns null leaves nothing in the cache, so the next request runs
    // it again.
    auto a = l->second(path);
    if (!a) throw EngineError("missing asset '" + path + "'");
    a->path = path;
    s.cache[key] = a;
    return a;
}

// The asset must be non-null with its path already set. std::move is only a cast here: the pointer
// is emptied by the assignment itself, after a->path was read for the key.
void Assets::Add(std::type_index type, std::shared_ptr<Asset> a) { st().cache[{type, a->path}] = std::move(a); }

size_t Assets::ReleaseUnused() {
    size_t n = 0;
    auto& c = st().cache;
    for (auto it = c.begin(); it != c.end();) {
        // A count of one means that the cache is the sole owner.
        if (it->second.use_count() == 1) {
            it = c.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

size_t Assets::CachedCount() {
    const AssetState* s = gState.Find();
    return s ? s->cache.size() : 0;
}
void Assets::ClearCache() {
    if (AssetState* s = gState.Find()) s->cache.clear();
}

}  // namespace tc
