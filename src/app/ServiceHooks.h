#pragma once
#include "app/CommandLine.h"
#include "app/ScriptRunner.h"

namespace tc::app {
// Connects the script's service commands (online/offline, ads, consent, solve) to
// the SDK stand-ins and the solver, and applies --offline.
void InstallServiceHooks(ScriptHooks& hooks, Engine& engine, const Options& o);
}  // namespace tc::app
