/*
 * Stores the window state as a flat JSON object with five keys and reads it back. Load hands out a
 * whole, range-checked state or nothing, so a half-read file never reaches the caller. Errors
 * while parsing, checking or writing end as log warnings.
 */
#include "platform/backend/sdl/WindowState.h"

#include <cstdlib>
#include "platform/base/Json.h"
#include "platform/base/JsonText.h"
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/data/File.h"

namespace tc {

namespace {
constexpr int kMaxSide = 1 << 15;  // pixels; beyond any display
}

std::optional<WindowState> WindowState::Load(const std::filesystem::path& file) {
    if (!File::Exists(file)) return std::nullopt;
    try {
        // One byte past the data files' bound is enough for Parse to refuse the file.
        auto j = JsonText::Parse(File::ReadBounded(file, JsonText::kMaxBytes + 1));
        WindowState s;
        // at throws on a missing key and get on a value of the wrong kind, such as a string, so
        // the struct's defaults never stand in for a bad entry.
        s.x = j.at("x").get<int>();
        s.y = j.at("y").get<int>();
        s.width = j.at("width").get<int>();
        s.height = j.at("height").get<int>();
        s.fullscreen = j.at("fullscreen").get<bool>();
        // Each side must be 1 to 32768, while a place may be negative. The throw lands in the
        // catch below, so a bad range is treated like a syntax error.
        if (s.width <= 0 || s.height <= 0 || s.width > kMaxSide || s.height > kMaxSide || std::abs(s.x) > kMaxSide ||
            std::abs(s.y) > kMaxSide)
            throw std::out_of_range("a size or place out of range");
        return s;
    } catch (const std::exception& e) {
        Log::Warning("window: ignored the kept window state in " + file.string() + " (" + e.what() + ")");
        return std::nullopt;
    }
}

void WindowState::Save(const std::filesystem::path& file) const {
    nlohmann::json j = {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    try {
        File::WriteAllText(file, j.dump(2) + "\n");
    } catch (const std::exception& e) {
        Log::Warning(std::string("window: cannot keep the window state: ") + e.what());
    }
}

}  // namespace tc
