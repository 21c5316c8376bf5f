/*
 * Tests candidate directories in order and stops at the first that holds a regular settings.json.
 * Every path tested is recorded, so when none is found, Tried() can tell the user where the search
 * looked.
 */
#include "app/AssetRoot.h"

#include <algorithm>
#include <system_error>

namespace tc::app {

namespace fs = std::filesystem;

std::string AssetRootSearch::Tried() const {
    std::string s;
    for (auto& p : tried) s += (s.empty() ? "" : ", ") + p.string();
    return s;
}

AssetRootSearch FindAssetRoot(const fs::path& binary, const fs::path& installed, const fs::path& workingDir) {
    AssetRootSearch search;
    fs::path bin = binary.parent_path();
    for (const fs::path& dir : {bin / ".." / "share" / "tiny-clinic" / "assets", bin / "assets", installed, workingDir / "assets"}) {
        fs::path p = dir.lexically_normal();
        // Skips an empty candidate and one already tested. With the binary and the working
        // directory both in /opt/tc, the second and fourth candidates are the same /opt/tc/assets.
        if (p.empty() || std::find(search.tried.begin(), search.tried.end(), p) != search.tried.end()) continue;
        search.tried.push_back(p);
        std::error_code ec;
        // The error_code overload does not throw, so an unreadable directory counts as a miss and
        // the search goes on.
        if (fs::is_regular_file(p / "settings.json", ec)) {
            search.found = p;
            break;
        }
    }
    return search;
}

// TC_INSTALLED_ASSETS: set by the build from its install prefix.
fs::path InstalledAssetRoot() { return TC_INSTALLED_ASSETS; }

fs::path RunningBinary(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    return fs::absolute(argv0 ? argv0 : "", ec);
}

}  // namespace tc::app
