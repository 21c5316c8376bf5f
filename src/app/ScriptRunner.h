#pragma once
// The automation script: one command per line, run in order between frames of a
// headless run. Each command is a row of one table {name, usage, arity, handler};
// a line that cannot run (unknown command, wrong arity, a number out of range, a
// bad path, a pointer action a finger could not do) stops the run (ScriptError,
// exit code 2) naming the line.
//
//   wait 2.5                      call GameManager.LoadLevel
//   tap @/Canvas/Play             get General_Manager.SaveData.totalCoins
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/PointerDriver.h"
#include "platform/base/EngineError.h"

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
    // Plays the level in progress to its end, or until `steps` of its steps are done (steps > 0).
    std::function<void(int steps)> solve;
};

class ScriptRunner {
public:
    using Words = std::vector<std::string>;
    struct Command {
        const char* name;
        const char* usage;
        size_t minArgs, maxArgs;
        void (ScriptRunner::*run)(const Words& args);
        // Events the command writes carry the frame about to run; commands that run
        // frames themselves write theirs with each frame's own number.
        bool runsFrames;
    };
    // Every command, in the order the usage lists them.
    static const std::vector<Command>& Commands();

    ScriptRunner(Engine& engine, double fixedDt, ScriptHooks hooks);
    // Reads and runs a whole script. Throws ScriptError naming the line.
    void RunFile(const std::filesystem::path& file);
    void RunLines(const std::vector<std::string>& lines, const std::string& name);
    // One command (no line number in errors).
    void Run(const std::string& command);

private:
    void Wait(const Words& a);
    void Call(const Words& a);
    void Get(const Words& a);
    void Tap(const Words& a);
    void Press(const Words& a);
    void ReleaseCmd(const Words& a);
    void Drag(const Words& a);
    void Focus(const Words& a);
    void Quit(const Words& a);
    void Online(const Words& a);
    void Offline(const Words& a);
    void Clock(const Words& a);
    void Ads(const Words& a);
    void Consent(const Words& a);
    void Memory(const Words& a);
    void Solve(const Words& a);
    void Shot(const Words& a);

    void Frames(long long n);
    GameObject& Target(const std::string& at) const;

    Engine& engine_;
    double dt_;
    ScriptHooks hooks_;
    PointerDriver pointer_;
};

}  // namespace tc::app
