#pragma once
// The level solver of the automation interface: plays the level in progress as a
// player would, through the pointer only (viewport pixels of world objects and of
// user-interface rectangles), stepping frames through the run's own frame
// function, so simulated time passes while it plays. It reads the current step and
// its running sub-steps to decide what to touch, waits for everything that moves
// by itself, and answers the consent form and ad videos that show meanwhile.
//
// A level that makes no progress for `stuckSeconds` of simulated real time stops
// it with SolverStuck, which names the level and the step (exit code 3).
//
//   Solver s(engine, [&] { engine.Step(dt); });
//   s.SolveLevel();   // back when the completion panel shows, or the level fails
//   s.Autoplay();     // from the menu: every open level in turn
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tc {
class Engine;
class GameObject;
class Step;
}  // namespace tc

namespace tc::app {

// Not a ScriptError: it passes the script runner unchanged, so the run can tell a
// stuck level (exit code 3) from a bad script line (exit code 2).
struct SolverStuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Solver {
public:
    enum class Outcome { Completed, Failed, Stopped };

    // `frame` runs one frame of the run; `stopped` says the run must end now (its
    // time cap, a quit); both may be called many times per solver action.
    Solver(Engine& engine, std::function<void()> frame, std::function<bool()> stopped = {});

    double stuckSeconds = 60;  // simulated real seconds without progress

    // Plays until the completion panel shows (Completed), the level fails (Failed)
    // or the run stops. Waits for a level to be in progress first.
    Outcome SolveLevel();
    // From the launch or menu scene: opens the level selection, starts every open
    // level in turn, solves it and goes Next, until the last level is done.
    void Autoplay();

private:
    struct Pick {
        Step* step = nullptr;
        bool done = false;
        int tries = 0;
    };

    void Frame();
    void Frames(int n);
    bool Stopped() const;
    void AnswerOverlays();
    // Runs frames until `pred` holds or `seconds` (simulated real time) pass.
    bool WaitUntil(const std::function<bool()>& pred, double seconds);
    // Frames until the object stops moving (its world position and scale).
    void WaitSettled(GameObject& g, double maxSeconds = 3);

    void Tap(Vector2 screen);
    void Drag(Vector2 from, Vector2 to, double seconds = 0.5);
    Vector2 ScreenOf(Vector3 world) const;
    // Where a player touches the object: its rectangle's or collider's centre.
    Vector2 AimAt(GameObject& g) const;
    bool TapButtonCalling(const std::vector<std::string>& methods, GameObject* target = nullptr);

    // One action (or one frame of waiting) for the level in progress.
    void Act(Step& step);
    bool DoPick(Step& step);
    bool DoSubSteps(Step& step);
    bool DoWaitingForCall(Step& step);
    bool DragOntoTask(GameObject& item, const std::vector<GameObject*>& targets);

    std::vector<long long> Signature() const;
    [[noreturn]] void Stuck(const std::string& why) const;
    std::string Where() const;

    Engine& engine_;
    std::function<void()> frame_;
    std::function<bool()> stopped_;
    Pick pick_;
};

}  // namespace tc::app
