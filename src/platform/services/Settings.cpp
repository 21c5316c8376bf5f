/*
 * Serves settings from one JSON object merged from two files, with values set at run time on top.
 * Reads go through Lookup, which locks, loads if needed and returns a copy; the typed getters add
 * a type check and fall back to the caller's default. Set and Reload change the engine's values
 * under the same lock. Where there are no shared values, each read builds its own from the files.
 */
#include "platform/services/Settings.h"

#include <mutex>

#include "platform/core/Asset.h"
#include "platform/core/EngineLocal.h"
#include "platform/base/EngineError.h"
#include "platform/base/JsonText.h"
#include "platform/core/Log.h"
#include "platform/data/AppData.h"
#include "platform/data/File.h"

namespace tc {

namespace {
constexpr size_t kMaxSettingsBytes = 1 << 20;  // a few kilobytes are shipped

// The engine's settings, read on first use (on its thread, or a worker's).
struct Values {
    // Guards both members below. EnsureLoaded expects it to be held, except on an object no other
    // thread can see yet, as in Read.
    std::mutex mu;
    bool loaded = false;
    nlohmann::json values = nlohmann::json::object();
};

EngineLocal<Values> gValues;

// Members of `file` replace those read so far. The message names the file and the
// byte, never its text: the file holds tokens.
void Overlay(nlohmann::json& values, const std::filesystem::path& file) {
    if (!File::Exists(file)) return;
    try {
        auto j = JsonText::Parse(File::ReadBounded(file, kMaxSettingsBytes + 1), {.maxBytes = kMaxSettingsBytes});
        if (!j.is_object()) {
            Log::Warning("settings: " + file.string() + " is not a JSON object; ignored");
            return;
        }
        // Replaces whole top-level members without merging deeper: {"a":{"x":1,"y":2}} followed by
        // {"a":{"x":3}} leaves no "y". A null here hides the earlier value, and the typed getters
        // then return their default.
        for (auto& [k, v] : j.items()) values[k] = v;
    } catch (const JsonText::LimitError& e) {
        Log::Warning("settings: " + file.string() + " is refused (" + e.what() + "); ignored");
    } catch (const nlohmann::json::parse_error& e) {
        Log::Warning("settings: " + file.string() + " is not valid JSON (byte " + std::to_string(e.byte) + "); ignored");
    } catch (const std::exception& e) {
        Log::Warning("settings: cannot read " + file.string());
    }
}

void EnsureLoaded(Values& v) {
    if (v.loaded) return;
    // Set before the files are read, so a missing or broken file is not tried again, with a new
    // warning, on every lookup.
    v.loaded = true;
    Overlay(v.values, Assets::Root() / "settings.json");
    try {
        Overlay(v.values, AppData::Dir() / "settings.json");
    } catch (const EngineError&) {
        // No data directory: the deployed values stand.
    }
}

// The files as they are, for a read where no engine runs (a tool).
std::shared_ptr<Values> Read() {
    if (auto v = gValues.Shared()) return v;
    auto v = std::make_shared<Values>();
    EnsureLoaded(*v);
    return v;
}

nlohmann::json Lookup(std::string_view key) {
    auto v = Read();
    std::lock_guard lock(v->mu);
    EnsureLoaded(*v);
    auto it = v->values.find(key);
    // The copy is made while the lock is held, so a later Set or Reload cannot change what the
    // caller got.
    return it == v->values.end() ? nlohmann::json() : *it;
}

template <class Check>
bool Typed(std::string_view key, nlohmann::json& out, Check ok) {
    nlohmann::json found = Lookup(key);
    // A missing key and an explicit null look the same here: both give the default without a
    // warning.
    if (found.is_null()) return false;
    const nlohmann::json* it = &found;
    if (!ok(*it)) {
        Log::Warning("settings: \"" + std::string(key) + "\" has the wrong type; the default is used");
        return false;
    }
    out = *it;
    return true;
}
}  // namespace

nlohmann::json Settings::Get(std::string_view key) { return Lookup(key); }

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
    // Only numbers written as integers pass: 3 is accepted, while 3.0 is parsed as floating point
    // and gives the default with a warning. GetNumber takes both.
    return Typed(key, v, [](const nlohmann::json& j) { return j.is_number_integer(); }) ? v.get<int>() : defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
    nlohmann::json v;
    return Typed(key, v, [](const nlohmann::json& j) { return j.is_boolean(); }) ? v.get<bool>() : defaultValue;
}

void Settings::Set(std::string key, nlohmann::json value) {
    Values& v = gValues.Require("Settings::Set");
    std::lock_guard lock(v.mu);
    // Loads before writing. Otherwise the first read after this would merge the files over the
    // value just set.
    EnsureLoaded(v);
    v.values[std::move(key)] = std::move(value);
}

void Settings::Reload() {
    Values* v = gValues.Find();
    if (!v) return;  // nothing read yet
    std::lock_guard lock(v->mu);
    // Clearing the flag together with the values makes the next access load again; clearing the
    // values alone would leave every key missing.
    v->loaded = false;
    v->values = nlohmann::json::object();
}

}  // namespace tc
