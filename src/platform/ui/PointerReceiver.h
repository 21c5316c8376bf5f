#pragma once
// What the UI pointer dispatch (UiInput) calls on widgets. Screen points are
// viewport pixels, origin bottom-left. A press goes to the nearest receiver at or
// above the graphic that was hit; a drag to the press receiver when it drags itself
// (a slider), else to the nearest receiver above that drags (a scroll view), once
// the pointer has moved past the drag threshold; the press is then cancelled.
#include "platform/base/Math.h"

namespace tc {

class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
    virtual bool TakesPress() const { return false; }
    virtual void OnUiPress(Vector2 screen) {}
    // over: the pointer is over the receiver's object (its own or a child graphic).
    virtual void OnUiOver(bool over) {}
    // cancelled: a drag took the press over, or the receiver went away.
    virtual void OnUiRelease(Vector2 screen, bool cancelled) {}
    virtual void OnUiClick() {}

    virtual bool TakesDrag() const { return false; }
    // Drags that start at the press, without a threshold (a slider's handle).
    virtual bool DragsAtOnce() const { return false; }
    virtual void OnUiBeginDrag(Vector2 screen) {}
    virtual void OnUiDrag(Vector2 screen) {}
    virtual void OnUiEndDrag(Vector2 screen) {}

    // The mouse wheel over the receiver's object goes to the nearest one above the
    // graphic hit that scrolls by it; notches: x right, y away from the player.
    virtual bool TakesWheel() const { return false; }
    virtual void OnUiWheel(Vector2 notches) {}
};

}  // namespace tc
