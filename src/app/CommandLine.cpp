/*
 * Turns the command line into checked Options, or into nullopt and one error text. CLI11 fills a
 * Parser; ParseCommandLine then checks the values, and last the paths. The seed and the window
 * size wait in the Parser's own members and reach Options only after their checks. The first
 * failed check ends the work, so the user sees one message at a time.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <regex>

#ifndef TC_VERSION
// Used when the build defines no version. It must be a string literal, because VersionText joins
// it to its neighbours at compile time.
#define TC_VERSION "0.1.0"
#endif

namespace tc::app {
namespace {

// One parser for the parse and the help text, so the two never disagree.
struct Parser {
    CLI::App app{"Tiny Clinic: a portrait casual doctor game.", "tiny-clinic"};
    Options o;
    std::string window;
    // A double, so that 1.5 or 4294967296 is parsed and then refused with the range message in
    // ParseCommandLine. It holds every 32-bit whole number exactly.
    double seed = 1;

    // CLI11 keeps references to the members bound here, so the Parser has to stay in place until
    // the parse is done. Callers copy out only the Options.
    Parser() {
        app.set_help_flag("-h,--help", "print this help and exit");
        app.add_flag("--version", o.version, "print the version and exit");
        app.add_option("--assets", o.assets, "resource root (default: the installed one beside the binary, else ./assets)")
            ->type_name("DIR");
        app.add_option("--window", window, "desktop window size in pixels (default 540x960)")->type_name("WxH");
        app.add_flag("--fullscreen", o.fullscreen, "desktop: open full screen");
        app.add_flag("--validate", o.validate, "check every scene and template, then exit");
        app.add_flag("--headless", o.headless, "run without a window, at a fixed frame time");
        app.add_option("--data-dir", o.dataDir, "app data directory (save file, preferences, logs)")->type_name("DIR");
        app.add_flag("--offline", o.offline, "the device reports no network");
        app.add_option("--fixed-dt", o.fixedDt, "headless frame time in seconds (default 1/60)")->type_name("S");
        app.add_option("--seed", seed, "seed of the shared random generator (default 1)")->type_name("N");
        app.add_option("--script", o.script, "automation script, one command per line")->type_name("FILE");
        app.add_option("--trace", o.trace, "write the JSON Lines trace to FILE")->type_name("FILE");
        app.add_option("--seconds", o.seconds, "cap on simulated real time, in seconds")->type_name("N");
        app.add_option("--screenshot-dir", o.screenshotDir, "write PNG screenshots (shot NAME, scene changes)")->type_name("DIR");
        app.add_flag("--autoplay", o.autoplay, "the solver plays every open level in turn, from the menu");
        app.add_option("--clock", o.clock, "start of the wall clock, ISO 8601 with its offset")->type_name("ISO8601");
        app.add_option("--reaction", o.reaction, "solver: real seconds before each action (default 0.6)")->type_name("S");
        app.add_option("--drag-speed", o.dragSpeed, "solver: drag speed in reference pixels per second (default 1500)")
            ->type_name("PX");
    }
};

// Checked through stat, which follows symbolic links, so a link to a script passes. On failure
// `why` gets a phrase that the caller puts after the option and file name.
bool IsRegularFile(const std::string& file, std::string& why) {
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "a directory, not a script file" : "not a regular file";
        return false;
    }
    return true;
}

// Opens the file as the trace will (created if missing, not emptied yet) and writes
// nothing to it: a device that refuses every write (/dev/full) says so at once. Non-
// blocking, so a pipe with no reader fails instead of waiting.
bool CanWriteFile(const std::string& file, std::string& why) {
    // O_NOCTTY keeps a terminal named as the trace file from becoming the controlling one. The
    // umask narrows the mode: with 022 a new file gets 0644.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    const bool ok = ::write(fd, "", 0) == 0;
    // errno is read before the close, which may overwrite it.
    if (!ok) why = std::strerror(errno);
    ::close(fd);
    return ok;
}

// Creates the directory with its missing parents, then tests it. What it creates stays, even when
// the command line is refused.
bool CanWriteInDir(const std::string& dir, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        why = "not a directory";
        return false;
    }
    // Adding a file to a directory takes both write and search permission, hence the two flags.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

// Built once, from a Parser made only for its help text. The string is static because UsageText
// hands out a pointer into it.
std::string& Usage() {
    static std::string text = Parser().app.help();
    return text;
}

}  // namespace

const char* UsageText() { return Usage().c_str(); }

const char* VersionText() { return "tiny-clinic " TC_VERSION "\n"; }

std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error) {
    Parser p;
    try {
        p.app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so this handler must come first, or --help would be
        // reported as an error. It returns at once, before the value and path checks.
        p.o.help = true;
        return p.o;
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return std::nullopt;
    }
    Options o = p.o;
    // Below the bound a run's clock hardly moves and the run never ends.
    if (!(o.fixedDt >= kMinFixedDt && o.fixedDt <= kMaxFixedDt)) {
        error = "--fixed-dt needs a positive number of seconds, from 0.0001 to 1";
        return std::nullopt;
    }
    // Written as !(x >= 0) and not x < 0, so that NaN, which fails every ordered comparison, is
    // refused; isfinite then stops infinity. Without --seconds the optional stays empty and there
    // is nothing to check.
    if (o.seconds && (!(*o.seconds >= 0) || !std::isfinite(*o.seconds))) {
        error = "--seconds needs a number of seconds, 0 or more";
        return std::nullopt;
    }
    if (!(o.reaction >= 0) || !std::isfinite(o.reaction)) {
        error = "--reaction needs a number of seconds, 0 or more";
        return std::nullopt;
    }
    // Zero is refused here, while --reaction accepts it as no delay.
    if (!(o.dragSpeed > 0) || !std::isfinite(o.dragSpeed)) {
        error = "--drag-speed needs a positive number of reference pixels per second";
        return std::nullopt;
    }
    // The count tells a seed that was given from the default. "--seed 1" therefore sets seedGiven,
    // and a desktop run uses that 1 instead of a random number.
    if (p.app.count("--seed")) {
        // NaN fails the first test, since it equals nothing, and infinity fails the last. What
        // passes fits 32 bits, so the cast below loses nothing.
        if (p.seed != std::floor(p.seed) || p.seed < 0 || p.seed > 4294967295.0) {
            error = "--seed needs a whole number from 0 to 4294967295";
            return std::nullopt;
        }
        o.seed = static_cast<unsigned>(p.seed);
        o.seedGiven = true;
    }
    if (!p.window.empty()) {
        // Each side has two to five digits and no leading zero, so 10 to 99999, which stoi can
        // hold. "540X960" passes; "9x960" and "0540x960" do not.
        static const std::regex size(R"(([1-9][0-9]{1,4})[xX]([1-9][0-9]{1,4}))");
        std::smatch m;
        if (!std::regex_match(p.window, m, size)) {
            error = "--window: expected WIDTHxHEIGHT in pixels (e.g. 540x960), got '" + p.window + "'";
            return std::nullopt;
        }
        o.windowWidth = std::stoi(m[1]);
        o.windowHeight = std::stoi(m[2]);
        o.windowGiven = true;
    }
    // An empty name must not pass as if the option were absent: ConfigureServices skips an empty
    // dataDir, and the run would use the default directory.
    if (p.app.count("--data-dir") && o.dataDir.empty()) {
        error = "--data-dir: the directory name is empty";
        return std::nullopt;
    }
    // Paths last: the checks create what the run would create anyway.
    if (!o.script.empty() && !IsRegularFile(o.script, error)) {
        // On the right, error still holds the reason from the check; the full text is built before
        // it is assigned back.
        error = "--script '" + o.script + "': " + error;
        return std::nullopt;
    }
    if (!o.trace.empty() && !CanWriteFile(o.trace, error)) {
        error = "--trace '" + o.trace + "' cannot be written: " + error;
        return std::nullopt;
    }
    if (!o.screenshotDir.empty() && !CanWriteInDir(o.screenshotDir, error)) {
        error = "--screenshot-dir '" + o.screenshotDir + "' cannot be written: " + error;
        return std::nullopt;
    }
    return o;
}

}  // namespace tc::app
