#pragma once
// The one pointer of the automation: the script runner, the solver and the tests
// that play touch the game through it, and it does only what a finger could.
//
// Aim: where a finger touches an object, in viewport pixels: its rectangle's
// centre, else its first enabled collider's centre, else its position.
// A press on an object needs the aimed point inside the view (a world object inside
// the camera's view; a rectangle inside its canvas, its scroll views and the
// window), the object active and drawn (an enabled renderer or graphic on it or
// below it, not fully transparent), and the topmost pointer target there
// (Input::TargetAt: the overlay, then the user interface, then colliders) that
// object or one below it.
// A drop (the release of a drag) needs the point inside the view, no overlay or
// user interface over it, and the target the topmost collider there apart from the
// dragged item; a drop target may be a bare collider with no picture.
// An action that breaks a rule throws PointerRefused naming the object and why
// ("outside the view", "not drawn", "covered by /Gameplay/Fade"), before pressing.
//
// Time passes only through `frame`. Each action first waits `reaction` real
// seconds (a person's reaction; 0 for scripts). A drag moves every frame in a
// straight line, for the given seconds or, when none are given, as long as a
// finger takes at `dragSpeed`; it then rests kSettleFrames over the target, so the
// dragged item's contact has a physics step to begin, and lets go.
//
//   PointerDriver pointer(engine, [&] { backend.Frame(); });
//   pointer.Tap(*GameObject::Find("/Canvas/Play"));
//   pointer.Drag(tool, patient);            // at finger speed
#include <functional>
#include <string>

#include "platform/base/EngineError.h"
#include "platform/base/Math.h"

namespace tc {
class Engine;
class GameObject;
}  // namespace tc

namespace tc::app {

struct PointerRefused : EngineError {
    using EngineError::EngineError;
};

class PointerDriver {
public:
    // Two frames over the target: one for the item to follow the pointer, one for the
    // physics step that begins its contact.
    static constexpr int kSettleFrames = 2;

    PointerDriver(Engine& engine, std::function<void()> frame);

    double reaction = 0;     // real seconds before each action
    double dragSpeed = 1500;  // reference pixels per second, for drags without a duration

    // Viewport pixels; throws PointerRefused for a world object without a camera.
    Vector2 Aim(const GameObject& g) const;
    // Why a press on the object or a drop onto it cannot happen now; empty when it can.
    std::string WhyNotPress(const GameObject& g) const;
    std::string WhyNotDrop(const GameObject& target, const GameObject& dragged) const;
    // A touch at a bare point (not aimed at an object): empty when it lies in the
    // view, and with `uncovered`, when no overlay or user interface takes it there.
    std::string WhyNotTouch(Vector2 at, bool uncovered) const;

    // Press on one frame, release on the next.
    void Tap(const GameObject& g);
    void Press(const GameObject& g);
    // Lets go where the pointer is (nothing when it is not down).
    void Release();
    // From the item's aim to the target's; seconds < 0: at dragSpeed.
    void Drag(const GameObject& item, const GameObject& target, double seconds = -1);
    // The overlay on top's button with that label.
    void TapOverlayButton(const std::string& label);

    // Bare points (a careless player, a swipe): only the view is checked.
    void TapAt(Vector2 at, int heldFrames = 1);
    void PressAt(Vector2 at);
    void DragAt(Vector2 from, Vector2 to, double seconds);
    // A turn of the mouse wheel with the pointer resting at a point, one notch a frame.
    void WheelAt(Vector2 at, Vector2 notches);

    // Runs the frames that `seconds` of real time take.
    void Wait(double seconds);
    bool held() const { return held_; }

private:
    void React();
    void PressAs(const GameObject& g, const char* action);
    void Refuse(const GameObject& g, const std::string& action, const std::string& why) const;
    // Moves the pointer from `from` to `to` over `seconds`, one step per frame.
    void MoveAlong(Vector2 from, Vector2 to, double seconds);
    double SecondsAtSpeed(Vector2 from, Vector2 to) const;
    double FrameSeconds() const;

    Engine& engine_;
    std::function<void()> frame_;
    Vector2 at_{};
    bool held_ = false;
};

}  // namespace tc::app
