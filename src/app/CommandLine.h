#pragma once
// The command line of tiny-clinic: the desktop game by default, the automation
// interface with --headless, the data check with --validate.
#include <optional>
#include <string>

namespace tc::app {

struct Options {
    bool headless = false;
    bool validate = false;
    bool help = false;
    bool version = false;
    bool offline = false;
    bool autoplay = false;
    std::string assets;         // empty: looked up (AssetRoot)
    std::string dataDir;        // empty: the default app data directory
    double fixedDt = 1.0 / 60;  // headless frame time, seconds
    unsigned seed = 1;
    bool seedGiven = false;
    std::string script;
    std::string trace;
    std::optional<double> seconds;  // cap on simulated real time
    std::string screenshotDir;
    std::string clock;  // ISO 8601 start of the wall clock
    double reaction = 0.6;     // solver: real seconds before each action
    double dragSpeed = 1500;   // solver: reference pixels per second
    int windowWidth = 540, windowHeight = 960;  // desktop window, pixels
    bool windowGiven = false;                   // --window: wins over the kept size
    bool fullscreen = false;
};

constexpr double kMinFixedDt = 1e-4, kMaxFixedDt = 1;  // seconds

// Parses argv; on a bad argument returns nullopt and fills `error` (a usage error,
// exit code 64). A trace, screenshot directory or script that cannot be used is
// a bad argument too, found here: the trace file and the directory are created.
std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error);
const char* UsageText();
const char* VersionText();

}  // namespace tc::app
