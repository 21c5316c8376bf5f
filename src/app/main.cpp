/*
 * Turns the command line into one of three runs, validation, headless or desktop, and the result
 * into the process exit code. Usage errors, help and version are settled before the resource root
 * is looked for, so they work without one.
 */
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/App.h"
#include "app/AssetRoot.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    using namespace tc::app;
    std::string error;
    auto opts = ParseCommandLine(argc, argv, error);
    if (!opts) {
        std::cerr << "tiny-clinic: " << error << "\n" << UsageText();
        return kBadUsage;
    }
    if (opts->help) {
        std::cout << UsageText();
        return kOk;
    }
    if (opts->version) {
        std::cout << VersionText();
        return kOk;
    }
    try {
        // A directory given on the command line is taken as it is, without a search.
        if (opts->assets.empty()) {
            auto search = FindAssetRoot(RunningBinary(argv[0]), InstalledAssetRoot(), std::filesystem::current_path());
            if (!search.found) {
                std::cerr << "tiny-clinic: no resource root found (looked in " << search.Tried() << "); give one with --assets DIR\n";
                return kError;
            }
            opts->assets = search.found->string();
        }
        // Tested first, so validation wins when headless is asked for too.
        if (opts->validate) return RunValidate(*opts);
        return opts->headless ? RunHeadless(*opts) : RunDesktop(*opts);
    } catch (const std::exception& e) {
        std::cerr << "tiny-clinic: " << e.what() << "\n";
        return kError;
    }
}
