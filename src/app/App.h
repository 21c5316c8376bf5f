#pragma once
// Start-up and the run loop of tiny-clinic. The headless loop is the automation
// interface's ground (fixed frame time, simulated wall clock); the desktop loop
// drives the same engine from the SDL backend.
#include "app/CommandLine.h"

namespace tc::app {

// Exit codes of a run.
enum ExitCode { kOk = 0, kError = 1, kScriptError = 2, kSolverStuck = 3, kBadUsage = 64 };

// Points the engine's services at the options (data directory, log file, trace,
// random seed, wall clock, resource root). Call once, before the engine runs.
void ConfigureServices(const Options& o);
// Headless: scene 0, then frames of fixed length until the cap (or forever).
int RunHeadless(const Options& o);
int RunValidate(const Options& o);
// Desktop: a window from the launch scene; without a display, says so and exits.
int RunDesktop(const Options& o);

}  // namespace tc::app
