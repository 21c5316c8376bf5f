#pragma once
// Pointer dispatch for the canvases: the topmost raycast-target graphic under the
// pointer (canvases by sorting order, then hierarchy order, last drawn on top)
// decides who gets a press. A press over any such graphic is the UI's, even when
// no widget takes it. A click is a press and release over the same widget; moving
// past the drag threshold hands the press to a scroll view above the widget
// (cancelling the click), while a slider drags from the press on.
#include "platform/base/Math.h"
#include "platform/core/Object.h"

namespace tc {

class Component;
class Graphic;
class PointerReceiver;

class UiInput {
public:
    // The topmost graphic that catches a viewport pixel, or null.
    static Graphic* Raycast(Vector2 screen);
    // Viewport pixels the pointer must travel before a press becomes a drag.
    static float DragThreshold();

    // Fed by the UI system; true from PointerDown: the UI took the press.
    bool PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    // True: a receiver under the point took the wheel's notches.
    bool Wheel(Vector2 screen, Vector2 notches);
    // Ends the current press without a click (the press target went away, an
    // overlay took over).
    void Cancel();

private:
    // The receiver of c while c lives and is active and enabled, else null.
    static PointerReceiver* Alive(const Ref<Component>& c, PointerReceiver* receiver);
    bool IsOver(const Ref<Component>& target, Vector2 screen) const;

    Ref<Component> press_;
    Ref<Component> drag_;
    // Their receivers, found once at the press (a move runs every frame of a drag).
    PointerReceiver* pressReceiver_ = nullptr;
    PointerReceiver* dragReceiver_ = nullptr;
    Vector2 pressAt_{};
    bool dragging_ = false;
    bool pressCancelled_ = false;
};

}  // namespace tc
