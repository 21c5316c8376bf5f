#pragma once
// The automation script: one command per line, run in order between frames of a
// headless run. A line that cannot run stops the run (ScriptError, exit code 2).
//
//   wait 2.5                      call GameManager.LoadLevel
//   tap /Canvas/Play              get General_Manager.SaveData.totalCoins
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/EngineError.h"

namespace tc {
class Engine;
}

namespace tc::app {

struct ScriptError : EngineError {
    using EngineError::EngineError;
};

struct ScriptHooks {
    // Runs one frame of the run (steps the engine, advances the wall clock, shots).
    std::function<void()> frame;
    std::function<bool()> capReached;
    // Optional services; a command whose hook is missing is an error naming it.
    std::function<void(const std::string& name)> shot;
    std::function<void(bool online)> setOnline;
    std::function<void(bool fill)> adsFill;
    std::function<bool()> adsClose;  // false: no video was showing
    std::function<bool(bool accept)> consentAnswer;  // false: no form was showing
    std::function<void()> solve;
};

class ScriptRunner {
public:
    ScriptRunner(Engine& engine, double fixedDt, ScriptHooks hooks);
    // Reads and runs a whole script. Throws ScriptError naming the line.
    void RunFile(const std::filesystem::path& file);
    void RunLines(const std::vector<std::string>& lines, const std::string& name);
    // One command (no line number in errors).
    void Run(const std::string& command);

private:
    void Wait(double seconds);
    void Frames(long long n);
    void Aim(const std::string& at, float& x, float& y);
    Engine& engine_;
    double dt_;
    ScriptHooks hooks_;
    float lastX_ = 0, lastY_ = 0;
};

}  // namespace tc::app
