#pragma once
// The build list: scene indices to names and files, from scenes/build.json under the
// resource root:
//   {"scenes": [{"name": "Launch", "file": "scenes/Launch.json"},
//               {"name": "Menu", "file": "scenes/Menu.json"}, ...]}
// Index 1 must be named "Menu" (the game finds its menu by that index).
#include <filesystem>
#include "platform/base/Json.h"
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace tc {

class BuildList {
public:
    static constexpr const char* kResourcePath = "scenes/build.json";

    // Checks names (present, unique, index 1 "Menu") and file paths (relative,
    // inside the resource root); a fault is a DataError naming file and JSON path.
    static std::vector<BuildEntry> Parse(const nlohmann::json& doc, const std::string& file);
    static std::vector<BuildEntry> Load(const std::filesystem::path& path);
    // Loads the list under the resource root and sets it, with the scene loader, on
    // the engine.
    static void Install(Engine& engine);
};

}  // namespace tc
