#pragma once
// The app's private data directory: the save file, the preference store, the log
// and the analytics journal live here. It is the running engine's choice; any
// thread may read it (a worker reads its engine's).
#include <filesystem>

namespace tc::AppData {

// The directory, created (with its parents) on first use after start or SetDir.
// Default: $XDG_DATA_HOME/tiny-clinic, else $HOME/.local/share/tiny-clinic.
// Throws EngineError when no home is known or the directory cannot be created.
std::filesystem::path Dir();

// Replaces the running engine's directory (the --data-dir option; tests use a
// temporary one). An empty path goes back to the default. EngineError without an
// engine.
void SetDir(std::filesystem::path dir);

}  // namespace tc::AppData

// Use:
//   tc::AppData::SetDir(options.dataDir);   // once, before anything is stored
//   auto save = tc::AppData::Dir() / "SaveData.json";
// Pitfall: the directory is resolved and created lazily, so a bad --data-dir
// shows up at the first read or write, not at SetDir.
