#include "platform/core/Asset.h"
#include "platform/core/EngineError.h"

#include <map>
#include <unordered_map>

namespace tc {
namespace {
struct AssetState {
    std::filesystem::path root = "assets";
    std::unordered_map<std::type_index, Assets::Loader> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
};
AssetState& st() {
    static AssetState s;
    return s;
}
}  // namespace

void Assets::SetRoot(std::filesystem::path root) { st().root = std::move(root); }
const std::filesystem::path& Assets::Root() { return st().root; }

std::filesystem::path Assets::Resolve(const std::string& path) {
    std::filesystem::path p(path);
    if (path.empty() || p.is_absolute()) throw EngineError("asset path '" + path + "' must be relative to the resource root");
    for (auto& part : p)
        if (part == "..") throw EngineError("asset path '" + path + "' leaves the resource root");
    return st().root / p;
}

void Assets::RegisterLoader(std::type_index type, Loader loader) { st().loaders[type] = std::move(loader); }
bool Assets::HasLoader(std::type_index type) { return st().loaders.count(type) != 0; }

std::shared_ptr<Asset> Assets::LoadAs(std::type_index type, const std::string& path) {
    auto& s = st();
    auto key = std::make_pair(type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto l = s.loaders.find(type);
    if (l == s.loaders.end()) throw EngineError(std::string("no loader for assets of type ") + type.name());
    auto a = l->second(path);
    if (!a) throw EngineError("missing asset '" + path + "'");
    a->path = path;
    s.cache[key] = a;
    return a;
}

void Assets::Add(std::type_index type, std::shared_ptr<Asset> a) { st().cache[{type, a->path}] = std::move(a); }

size_t Assets::ReleaseUnused() {
    size_t n = 0;
    auto& c = st().cache;
    for (auto it = c.begin(); it != c.end();) {
        if (it->second.use_count() == 1) {
            it = c.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

size_t Assets::CachedCount() { return st().cache.size(); }
void Assets::ClearCache() { st().cache.clear(); }

}  // namespace tc
