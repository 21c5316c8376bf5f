#pragma once
// The key-value preference store: small settings and flags that survive restarts
// (sound volumes and mutes, first-run keys). One SQLite database, one row per key
// holding its kind (int, float or string) and value; every write is committed to
// disk before the call returns. The open store is the running engine's (a fresh
// engine opens prefs.db of its data directory on first use); without an engine
// every call is an EngineError.
#include <filesystem>
#include <string>
#include <string_view>

namespace tc {

class PreferenceStore {
public:
    // A key stored with another kind reads as the default, as does a missing key.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Each Set or Delete is durable when it returns, unless another process holds
    // the database: then it is kept (and read back) and written by the next write
    // or by Save(), which the game calls at its save points.
    static void Save();

    // Uses the database at `db` (created if missing) from now on. Without a call
    // the first use opens prefs.db in AppData::Dir(); after Close() the next use
    // does the same.
    static void Open(const std::filesystem::path& db);
    static void Close();
};

}  // namespace tc

// Failures never reach the caller: a damaged database is logged, moved aside as
// "<file>.damaged-<yyyyMMdd-HHmmss>" and replaced by a fresh one; a database that
// cannot be opened at all is logged and the run goes on with an in-memory store;
// a write that fails is logged; one that finds the database locked waits at most
// 0.1 s and is kept for later. Any thread may call; calls are serialised.
// Pitfall: do not carry an open store across fork(); Close() first.
//   tc::PreferenceStore::SetFloat("MusicVolume", 0.5f);
//   float v = tc::PreferenceStore::GetFloat("MusicVolume", 1.0f);
