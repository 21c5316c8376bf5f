#include "platform/graphics/detail/ResourceFile.h"

#include <fstream>
#include <iterator>

#include "platform/core/Asset.h"
#include "platform/data/File.h"
#include "platform/data/SceneLoader.h"

namespace tc::detail {

std::optional<std::vector<uint8_t>> ResourceFile::ReadBytes(const std::string& path) {
    std::ifstream in(Assets::Resolve(path), std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<nlohmann::json> ResourceFile::ReadJson(const std::string& path) {
    const auto file = Assets::Resolve(path);
    if (!File::Exists(file)) return std::nullopt;
    // Bounded in depth and size like templates and scenes: their readers recurse too.
    return SceneLoader::ParseFile(file, path);
}

}  // namespace tc::detail
