#pragma once
// What the game and the SDK stand-ins read from configuration rather than code:
// server addresses and tokens, ad ids, device facts, stand-in behaviour.
// Two files, read once per run on first use: "settings.json" under the resource
// root (a deployment may replace it), then "settings.json" in the app data
// directory, whose members replace the first file's key by key. Set() overrides a
// key for the rest of the run (tests, automation).
//
//   std::string base = Settings::GetString("promotionServer");
//   double load = Settings::GetNumber("adLoadSeconds", 1.0);
//
// A key of the wrong type reads as the default (with one warning). Values are never
// logged: some of them are secrets. Any thread may read.
#include "platform/base/Json.h"
#include <string>
#include <string_view>

namespace tc {

class Settings {
public:
    // The value, or null when no file has the key.
    static nlohmann::json Get(std::string_view key);
    static std::string GetString(std::string_view key, std::string defaultValue = "");
    static double GetNumber(std::string_view key, double defaultValue);
    static int GetInt(std::string_view key, int defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void Set(std::string key, nlohmann::json value);
    // Forgets what was read and every Set; the next read loads the files again.
    static void Reload();
};

}  // namespace tc
