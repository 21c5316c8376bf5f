#pragma once
// Start-up and the runs of tiny-clinic. Both drive the engine through the one
// FrameLoop: headless (fixed frame time, simulated wall clock: the automation
// interface's ground) and the desktop's SDL window.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace tc::app {

// Exit codes of a run.
enum ExitCode { kOk = 0, kError = 1, kScriptError = 2, kSolverStuck = 3, kBadUsage = 64 };

// Points the running engine's services at the options (data directory, log file,
// trace, random seed, wall clock, resource root) and registers the types. Call once
// the engine exists, before it runs.
void ConfigureServices(const Options& o);
// The headless backend, with SDL's offscreen driver as its painter when it takes
// screenshots. Null and the reason when it cannot open.
std::unique_ptr<HeadlessBackend> OpenHeadlessBackend(const HeadlessOptions& ho, std::string& error);
// Headless: scene 0, then frames of fixed length until the cap (or forever).
int RunHeadless(const Options& o);
int RunValidate(const Options& o);
// Desktop: a window from the launch scene; without a display, says so and exits.
int RunDesktop(const Options& o);

}  // namespace tc::app
