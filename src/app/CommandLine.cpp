#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

namespace tc::app {

const char* UsageText() {
    return "usage: tiny-clinic [options]\n"
           "  --assets DIR          resource root (default: assets)\n"
           "  --validate            check every scene and template, then exit\n"
           "  --headless            run without a window, fixed frame time\n"
           "  --data-dir DIR        app data directory (save file, preferences, logs)\n"
           "  --offline             the device reports no network\n"
           "  --fixed-dt S          headless frame time in seconds (default 1/60)\n"
           "  --seed N              seed of the shared random generator (default 1)\n"
           "  --script FILE         automation script, one command per line\n"
           "  --trace FILE          write the JSON Lines trace\n"
           "  --seconds N           cap on simulated real time\n"
           "  --screenshot-dir DIR  write PNG screenshots (shot NAME, scene changes)\n"
           "  --autoplay            the solver plays every open level in turn\n"
           "  --clock ISO8601       start of the wall clock, offset from the text\n";
}

static bool ParseDouble(std::string_view s, double& out) {
    std::string str(s);
    char* end = nullptr;
    out = std::strtod(str.c_str(), &end);
    return end && *end == '\0' && !str.empty();
}

std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--") continue;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--validate") o.validate = true;
        else if (a == "--offline") o.offline = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--assets") { auto v = value("--assets"); if (!v) return std::nullopt; o.assets = *v; }
        else if (a == "--data-dir") { auto v = value("--data-dir"); if (!v) return std::nullopt; o.dataDir = *v; }
        else if (a == "--script") { auto v = value("--script"); if (!v) return std::nullopt; o.script = *v; }
        else if (a == "--trace") { auto v = value("--trace"); if (!v) return std::nullopt; o.trace = *v; }
        else if (a == "--screenshot-dir") { auto v = value("--screenshot-dir"); if (!v) return std::nullopt; o.screenshotDir = *v; }
        else if (a == "--clock") { auto v = value("--clock"); if (!v) return std::nullopt; o.clock = *v; }
        else if (a == "--fixed-dt" || a == "--seconds" || a == "--seed") {
            auto v = value(argv[i]);
            if (!v) return std::nullopt;
            double d = 0;
            if (!ParseDouble(*v, d) || d < 0 || (a == "--fixed-dt" && d <= 0)) {
                error = std::string(a) + " needs a positive number, got '" + *v + "'";
                return std::nullopt;
            }
            if (a == "--fixed-dt") o.fixedDt = d;
            else if (a == "--seconds") o.seconds = d;
            else {
                o.seed = static_cast<unsigned>(d);
                o.seedGiven = true;
            }
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace tc::app
