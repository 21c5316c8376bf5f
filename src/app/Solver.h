#pragma once
// The level solver of the automation interface: plays as a person would, through
// the pointer driver only (PointerDriver: what is in view, drawn and topmost), at a
// person's pace, stepping frames through the run's own frame function, so simulated
// time passes while it plays. It reads the game's state to decide what to touch;
// it never calls a game method in place of a tap or a drag.
//
// What it does for each sub-step kind is a strategy in one table keyed by the
// kind's registered name (Strategies()); a running sub-step of a kind without one
// stops it at once, naming the kind. Something it needs to touch that stays out of
// a finger's reach for `patience` seconds (outside the view, not drawn, covered)
// stops it naming the level, the step and why; so does no progress at all for
// `stuckSeconds`. Both throw SolverStuck (exit code 3).
//
//   Solver s(engine, [&] { engine.Step(dt); });
//   s.SolveLevel();   // back when the completion panel shows, or the level fails
//   s.Autoplay();     // from the menu: Play, each open level's tile, Next, ...
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/PointerDriver.h"
#include "platform/base/Math.h"

namespace tc {
class Engine;
class GameObject;
class Step;
class SubStep;
class Button;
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
    // One finished level: its countdown's seconds used and its timeToComplete.
    struct LevelTime {
        int level = 0;  // one-based
        double used = 0, limit = 0;
    };
    // Acts on one running sub-step: true when it touched something.
    using Strategy = bool (Solver::*)(SubStep& s);
    static const std::map<std::string, Strategy>& Strategies();

    // `frame` runs one frame of the run; `stopped` says the run must end now (its
    // time cap, a quit); both may be called many times per solver action.
    Solver(Engine& engine, std::function<void()> frame, std::function<bool()> stopped = {});

    // A person's pace: real seconds before each action, reference pixels per second.
    void SetPace(double reactionSeconds, double dragSpeed);
    double stuckSeconds = 60;  // simulated real seconds without progress
    double patience = 6;       // real seconds a wanted object may stay out of reach

    // Plays until the completion panel shows (Completed), the level fails (Failed)
    // or the run stops. Waits for a level to be in progress first.
    Outcome SolveLevel();
    // From the launch or menu scene: Play, then each open level's tile in turn,
    // solved, then Next, until the last level is done.
    void Autoplay();
    const std::vector<LevelTime>& times() const { return times_; }

private:
    struct Pick {
        Step* step = nullptr;
        bool done = false;
    };

    void Frame();
    void Frames(int n);
    bool Stopped() const;
    // A person answers the consent form and closes a video rather than wait it out.
    bool AnswerOverlay();
    // Runs frames until `pred` holds or `seconds` (simulated real time) pass.
    bool WaitUntil(const std::function<bool()>& pred, double seconds);
    // Frames until the object stops moving (its world position and scale).
    void WaitSettled(GameObject& g, double maxSeconds = 3);

    // False (and noted as what blocks the level) when a finger cannot do it now.
    bool CanPress(const GameObject& g);
    bool CanDrop(const GameObject& target, const GameObject& item);
    bool Blocked(const std::string& action, const GameObject& g, const std::string& why);
    bool TapButtonCalling(const std::vector<std::string>& methods, GameObject* target = nullptr);
    // Brings a button inside its scroll view by swiping the view, as a thumb would.
    bool SwipeIntoView(Button& b);

    // One action (or one frame of waiting) for the level in progress.
    void Act(Step& step);
    bool DoPick(Step& step);
    bool DoSubSteps(Step& step);
    bool DoWaitingForCall(Step& step);
    bool DoItemStrip();
    bool DragOntoTask(GameObject& item, const std::vector<GameObject*>& targets);

    bool Wait(SubStep& s);
    bool PlayPressCorrectItem(SubStep& s);
    bool PlaySelectionPanel(SubStep& s);
    bool PlayEyeTest(SubStep& s);
    bool PlayItemSelection(SubStep& s);

    std::vector<long long> Signature() const;
    [[noreturn]] void Stuck(const std::string& why) const;
    std::string Where() const;

    Engine& engine_;
    std::function<void()> frame_;
    std::function<bool()> stopped_;
    PointerDriver pointer_;
    Pick pick_;
    std::string blocked_;  // what a finger cannot do now, if anything
    double blockedSince_ = 0;
    std::vector<LevelTime> times_;
};

}  // namespace tc::app
