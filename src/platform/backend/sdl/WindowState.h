#pragma once
// The desktop window's habits kept between runs: where it was, how big (while not
// full screen) and whether it was full screen. A small JSON file of its own in the
// data directory, apart from the preference store, whose keys belong to the game.
//
//   auto kept = WindowState::Load(dir / "window.json");   // nullopt: none or unreadable
//   WindowState{...}.Save(dir / "window.json");
// Pitfall: a kept place may lie off every display now (a monitor unplugged); the
// backend checks it against the displays before using it.
#include <filesystem>
#include <optional>

namespace tc {

struct WindowState {
    int x = 0, y = 0;                // top-left of the window, desktop pixels
    int width = 540, height = 960;   // window (not full-screen) size, pixels
    bool fullscreen = false;

    // A missing file gives nullopt; an unreadable or malformed one gives nullopt
    // and a warning in the log (the window then opens as if none was kept).
    static std::optional<WindowState> Load(const std::filesystem::path& file);
    // Written atomically; a failure is a warning in the log, never an error: the
    // game has closed by then.
    void Save(const std::filesystem::path& file) const;

    bool operator==(const WindowState&) const = default;
};

}  // namespace tc
