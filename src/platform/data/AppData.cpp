#include "platform/data/AppData.h"

#include "platform/base/EngineError.h"
#include "platform/core/EngineLocal.h"
#include "platform/data/File.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tc::AppData {
namespace {

constexpr const char* kAppFolder = "tiny-clinic";

// The engine's choice (any thread may read it).
struct State {
    std::mutex mu;
    std::filesystem::path chosen;    // empty: the default
    std::optional<std::filesystem::path> ready;  // resolved and known to exist
};

EngineLocal<State> gState;

// Relative values are ignored, as the XDG base directory rules ask.
std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return std::nullopt;
    std::filesystem::path p(v);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

std::filesystem::path HomeDir() {
    if (auto home = AbsoluteEnv("HOME")) return *home;
    // No $HOME (a service account, a stripped environment): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    throw EngineError("AppData: no data directory: neither $XDG_DATA_HOME nor $HOME is set");
}

std::filesystem::path DefaultDir() {
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / kAppFolder;
    return HomeDir() / ".local" / "share" / kAppFolder;
}

}  // namespace

std::filesystem::path Dir() {
    // Where no engine runs (a tool), the default, resolved each time.
    std::shared_ptr<State> held = gState.Shared();
    if (!held) held = std::make_shared<State>();
    State& s = *held;
    std::lock_guard lock(s.mu);
    if (s.ready) return *s.ready;
    std::filesystem::path dir = s.chosen.empty() ? DefaultDir() : s.chosen;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw EngineError("AppData: cannot create data directory '" + dir.string() + "': " + ec.message());
    if (!std::filesystem::is_directory(dir, ec))
        throw EngineError("AppData: data directory '" + dir.string() + "' is not a directory");
    s.ready = dir;
    File::RemoveStaleTemporaries(dir);
    return dir;
}

void SetDir(std::filesystem::path dir) {
    State& s = gState.Require("AppData::SetDir");
    std::lock_guard lock(s.mu);
    // Pinned now, so that a later change of the working directory does not move it.
    std::error_code ec;
    s.chosen = dir.empty() ? dir : std::filesystem::absolute(dir, ec);
    if (ec) s.chosen = std::move(dir);
    s.ready.reset();
}

}  // namespace tc::AppData
