#pragma once
// The primary pointer (mouse or first finger). Backends feed events between frames
// in screen pixels of the game viewport: origin at the bottom-left corner, y up
// (the SDL backend maps window pixels with Camera::WindowToViewport). Events are
// queued and applied at step 2 of the frame (Phase::Input), in the order fed.
//
// Dispatch of a press: the user-interface handler first; when it does not take the
// press, the world handler (colliders under the pointer, see physics/). The owner of
// a press gets its moves, one OnPointerHeld per later frame while held, and its
// release. The polls below see every press, whichever handler took it.
//
//   Input::PointerDown({200, 300});  engine.Step(dt);
//   if (Input::GetMouseButtonDown(0)) ...   // true during that frame
#include <string>

#include "platform/base/Math.h"

namespace tc {

class GameObject;

// What a press at a point would reach, without pressing: the layer that would take
// it and the object hit there (the graphic's or the collider's; none for an overlay,
// which has no object and is named by its title).
struct PointerTarget {
    enum class Layer { None, Overlay, Ui, World };
    Layer layer = Layer::None;
    GameObject* object = nullptr;
    std::string overlay;
};

struct PointerHandler {
    virtual ~PointerHandler() = default;
    // True: this handler takes the press (and its moves and release).
    virtual bool OnPointerDown(Vector2 screen) = 0;
    virtual void OnPointerMove(Vector2 screen) = 0;
    virtual void OnPointerUp(Vector2 screen) = 0;
    // Once per frame while a press it took is held, after the frame's events;
    // not on the frame of the press itself nor on the frame of the release.
    virtual void OnPointerHeld(Vector2 screen) {}
    // The mouse wheel at a point, in notches (x right, y away from the player).
    // True: this handler took it, and no handler below gets it.
    virtual bool OnWheel(Vector2 screen, Vector2 notches) { return false; }
    // What OnPointerDown at this point would take (Layer::None: it would not). The
    // handler's press decision and this answer come from one hit test.
    virtual PointerTarget TargetAt(Vector2 screen) const = 0;
};

class Input {
public:
    // Backend side: screen pixels of the viewport, bottom-left origin, y up.
    static void PointerDown(Vector2 screenPx);
    static void PointerMove(Vector2 screenPx);
    static void PointerUp(Vector2 screenPx);
    // A turn of the mouse wheel with the pointer at screenPx; it presses nothing.
    static void Wheel(Vector2 screenPx, Vector2 notches);

    // The running engine's handlers; null removes. Not owned: a handler must
    // outlive its registration. Setting one without an engine does nothing.
    static void SetUiHandler(PointerHandler* handler);
    static void SetWorldHandler(PointerHandler* handler);
    // The topmost pointer target at a point, asked of the handlers in the order a
    // press is dispatched (the user interface, overlay first, then the world).
    static PointerTarget TargetAt(Vector2 screenPx);

    // Polls for game code; only button 0 (the primary pointer) exists.
    static bool GetMouseButtonDown(int button);  // went down during this frame
    static bool GetMouseButton(int button);      // held (or pressed during this frame)
    static bool GetMouseButtonUp(int button);    // went up during this frame
    static Vector3 mousePosition();              // screen px, z = 0
};

}  // namespace tc
