#pragma once
// Assets (sprites, clips, templates, ...) are loaded by their path under the
// resource root and cached. The cache holds them strongly until ReleaseUnused()
// drops whatever nothing else refers to (the low-memory notice).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace tc {

class Asset {
public:
    virtual ~Asset() = default;
    std::string path;  // resource path as written in data ("sprites/tray.svg", "Levels/3")
};

class Assets {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& path)>;
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();
    // Resolves a resource path under the root; rejects absolute paths and "..".
    static std::filesystem::path Resolve(const std::string& path);

    static void RegisterLoader(std::type_index type, Loader loader);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadAs(typeid(T), path));
    }
    static std::shared_ptr<Asset> LoadAs(std::type_index type, const std::string& path);
    static bool HasLoader(std::type_index type);
    // Puts an asset made at run time (a downloaded picture) into the cache.
    static void Add(std::type_index type, std::shared_ptr<Asset> a);
    static size_t ReleaseUnused();
    static size_t CachedCount();
    static void ClearCache();
};

}  // namespace tc
