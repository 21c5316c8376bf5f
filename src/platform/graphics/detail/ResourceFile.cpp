#include "platform/graphics/detail/ResourceFile.h"

#include <fstream>
#include <iterator>

#include "platform/core/Asset.h"
#include "platform/reflect/LoadContext.h"

namespace tc::detail {

std::optional<std::vector<uint8_t>> ResourceFile::ReadBytes(const std::string& path) {
    std::ifstream in(Assets::Resolve(path), std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<nlohmann::json> ResourceFile::ReadJson(const std::string& path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (j.is_discarded()) throw DataError(path, "", "not valid JSON");
    return j;
}

}  // namespace tc::detail
