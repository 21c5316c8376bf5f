#pragma once
// Whole-file reads of resources under the root, for the graphics asset loaders.
#include <cstdint>
#include "platform/base/Json.h"
#include <optional>
#include <string>
#include <vector>

namespace tc::detail {

struct ResourceFile {
    // nullopt when the file is not there.
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
    // nullopt when the file is not there; DataError naming it when it is not JSON or
    // is nested or sized past the bounds of data files.
    static std::optional<nlohmann::json> ReadJson(const std::string& path);
};

}  // namespace tc::detail
