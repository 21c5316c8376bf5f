#include "platform/services/Settings.h"

#include <mutex>

#include "platform/core/Asset.h"
#include "platform/core/EngineError.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/data/AppData.h"
#include "platform/data/File.h"

namespace tc {

namespace {
constexpr size_t kMaxSettingsBytes = 1 << 20;  // a few kilobytes are shipped

std::mutex gMutex;
bool gLoaded = false;
nlohmann::json gValues = nlohmann::json::object();

// Members of `file` replace those read so far. The message names the file and the
// byte, never its text: the file holds tokens.
void Overlay(const std::filesystem::path& file) {
    if (!File::Exists(file)) return;
    try {
        auto j = JsonText::Parse(File::ReadBounded(file, kMaxSettingsBytes + 1), {.maxBytes = kMaxSettingsBytes});
        if (!j.is_object()) {
            Log::Warning("settings: " + file.string() + " is not a JSON object; ignored");
            return;
        }
        for (auto& [k, v] : j.items()) gValues[k] = v;
    } catch (const JsonText::LimitError& e) {
        Log::Warning("settings: " + file.string() + " is refused (" + e.what() + "); ignored");
    } catch (const nlohmann::json::parse_error& e) {
        Log::Warning("settings: " + file.string() + " is not valid JSON (byte " + std::to_string(e.byte) + "); ignored");
    } catch (const std::exception& e) {
        Log::Warning("settings: cannot read " + file.string());
    }
}

void EnsureLoaded() {
    if (gLoaded) return;
    gLoaded = true;
    Overlay(Assets::Root() / "settings.json");
    try {
        Overlay(AppData::Dir() / "settings.json");
    } catch (const EngineError&) {
        // No data directory: the deployed values stand.
    }
}

template <class Check>
bool Typed(std::string_view key, nlohmann::json& out, Check ok) {
    std::lock_guard lock(gMutex);
    EnsureLoaded();
    auto it = gValues.find(key);
    if (it == gValues.end() || it->is_null()) return false;
    if (!ok(*it)) {
        Log::Warning("settings: \"" + std::string(key) + "\" has the wrong type; the default is used");
        return false;
    }
    out = *it;
    return true;
}
}  // namespace

nlohmann::json Settings::Get(std::string_view key) {
    std::lock_guard lock(gMutex);
    EnsureLoaded();
    auto it = gValues.find(key);
    return it == gValues.end() ? nlohmann::json() : *it;
}

std::string Settings::GetString(std::string_view key, std::string defaultValue) {
    nlohmann::json v;
    return Typed(key, v, [](const nlohmann::json& j) { return j.is_string(); }) ? v.get<std::string>() : defaultValue;
}

double Settings::GetNumber(std::string_view key, double defaultValue) {
    nlohmann::json v;
    return Typed(key, v, [](const nlohmann::json& j) { return j.is_number(); }) ? v.get<double>() : defaultValue;
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    nlohmann::json v;
    return Typed(key, v, [](const nlohmann::json& j) { return j.is_number_integer(); }) ? v.get<int>() : defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
    nlohmann::json v;
    return Typed(key, v, [](const nlohmann::json& j) { return j.is_boolean(); }) ? v.get<bool>() : defaultValue;
}

void Settings::Set(std::string key, nlohmann::json value) {
    std::lock_guard lock(gMutex);
    EnsureLoaded();
    gValues[std::move(key)] = std::move(value);
}

void Settings::Reload() {
    std::lock_guard lock(gMutex);
    gLoaded = false;
    gValues = nlohmann::json::object();
}

}  // namespace tc
