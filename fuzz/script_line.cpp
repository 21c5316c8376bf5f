// One line of an automation script, run on an engine with no scene: the reader of
// commands, arguments, paths and numbers. Runs are capped at a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quiet.h"
#include "app/ScriptRunner.h"
#include "app/TypeRegistration.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (tc::fuzz::Quiet(), tc::app::RegisterAllTypes(), true);
    (void)ready;
    std::string line(reinterpret_cast<const char*>(data), size);
    if (line.find('\n') != std::string::npos) return -1;  // one line per input
    tc::Engine engine;
    int frames = 0;
    tc::app::ScriptHooks hooks;
    hooks.frame = [&] {
        engine.Step(1.0 / 60);
        ++frames;
    };
    hooks.capReached = [&] { return frames >= 30; };
    try {
        tc::app::ScriptRunner(engine, 1.0 / 60, hooks).RunLines({line}, "fuzz.txt");
    } catch (const std::exception&) {
    }
    return 0;
}
