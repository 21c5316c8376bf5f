#pragma once
// Where the resource root is when --assets is not given. In order: beside the
// binary as installed (BIN/../share/tiny-clinic/assets, so a package unpacked or
// moved anywhere finds its own data; BIN/assets for an unpacked folder), then the
// install prefix the build was made for, then ./assets. A directory counts only if
// it holds settings.json, the file every resource root has.
//
//   auto search = app::FindAssetRoot(app::RunningBinary(argv[0]), app::InstalledAssetRoot(), fs::current_path());
//   if (!search.found) error("no resource root; looked in " + search.Tried());
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tc::app {

struct AssetRootSearch {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> tried;  // in the order looked at
    std::string Tried() const;                 // "A, B, C"
};

AssetRootSearch FindAssetRoot(const std::filesystem::path& binary, const std::filesystem::path& installed,
                              const std::filesystem::path& workingDir);

// The resource root under the install prefix this build was configured with.
std::filesystem::path InstalledAssetRoot();

// The running executable's path (from the system where it can say, else argv[0]).
std::filesystem::path RunningBinary(const char* argv0);

}  // namespace tc::app
