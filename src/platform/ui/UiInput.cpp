/*
 * Routes a pointer's press, moves, release and wheel to components that implement PointerReceiver.
 * PointerDown picks a press target and a drag target by walking up from the graphic hit,
 * PointerMove decides when the press becomes a drag, and PointerUp or Cancel ends both and clears
 * the state. The stored receiver pointers are read through Alive, which checks the matching Ref
 * first.
 */
#include "platform/ui/UiInput.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiDrawList.h"

namespace tc {

namespace {
constexpr float kDragThresholdReference = 10;  // reference pixels

// The nearest component at or above obj that `wants`.
template <class Pred>
Component* FindUp(GameObject& obj, Pred wants) {
    // Starts at the object itself, so the nearest level wins, and on one object its first matching
    // component. An inactive or disabled receiver is passed over and the search goes on upwards.
    for (GameObject* g = &obj; g; g = g->parentObject())
        for (auto& c : g->components())
            if (auto* r = dynamic_cast<PointerReceiver*>(c.get()))
                if (c->isActiveAndEnabled() && wants(*r)) return c.get();
    return nullptr;
}
}  // namespace

Graphic* UiInput::Raycast(Vector2 screen) {
    auto graphics = UiDrawList::GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->Raycast(screen)) return *it;
    return nullptr;
}

float UiInput::DragThreshold() {
    return kDragThresholdReference *
           CanvasScaler::DefaultScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

PointerReceiver* UiInput::Alive(const Ref<Component>& c, PointerReceiver* receiver) {
    // The raw receiver belongs to the component behind c, so it is handed out only while the Ref
    // still holds.
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return receiver;
}

bool UiInput::IsOver(const Ref<Component>& target, Vector2 screen) const {
    // Casts afresh, so a graphic covering the target counts as leaving it, unless that graphic
    // lies in the target's own subtree, as a button's label does.
    Graphic* hit = Raycast(screen);
    if (!hit || !target) return false;
    const GameObject* owner = &target->gameObject();
    for (GameObject* g = &hit->gameObject(); g; g = g->parentObject())
        if (g == owner) return true;
    return false;
}

bool UiInput::PointerDown(Vector2 screen) {
    Cancel();
    Graphic* hit = Raycast(screen);
    if (!hit) return false;
    GameObject& obj = hit->gameObject();
    Component* press = FindUp(obj, [](PointerReceiver& r) { return r.TakesPress(); });
    auto* pressReceiver = press ? dynamic_cast<PointerReceiver*>(press) : nullptr;
    // A press target that also drags keeps both roles, so a scroll view above cannot take the drag
    // from it.
    Component* drag = pressReceiver && pressReceiver->TakesDrag()
                          ? press
                          : FindUp(obj, [](PointerReceiver& r) { return r.TakesDrag(); });
    // The members are set before any callback runs, so a Cancel made inside OnUiPress finds this
    // press; the drag check below then reads them again.
    press_ = Ref<Component>(press);
    drag_ = Ref<Component>(drag);
    pressReceiver_ = pressReceiver;
    dragReceiver_ = drag ? dynamic_cast<PointerReceiver*>(drag) : nullptr;
    pressAt_ = screen;
    if (pressReceiver) Engine::Guard(press, "OnUiPress", [&] { pressReceiver->OnUiPress(screen); });
    if (PointerReceiver* d = Alive(drag_, dragReceiver_); d && d->DragsAtOnce()) {
        dragging_ = true;
        Engine::Guard(drag, "OnUiBeginDrag", [&] { d->OnUiBeginDrag(screen); });
    }
    return true;
}

void UiInput::PointerMove(Vector2 screen) {
    PointerReceiver* p = pressCancelled_ ? nullptr : Alive(press_, pressReceiver_);
    if (p) {
        bool over = IsOver(press_, screen);
        Engine::Guard(press_.get(), "OnUiOver", [&] { p->OnUiOver(over); });
    }
    PointerReceiver* d = Alive(drag_, dragReceiver_);
    if (!d) return;
    if (!dragging_) {
        if (Vector2::Distance(screen, pressAt_) < DragThreshold()) return;
        dragging_ = true;
        if (p && press_.get() != drag_.get()) {
            // The press gives way to another component's drag: one cancelled release, then no more
            // calls. A component holding both roles is not released here and can still be clicked.
            pressCancelled_ = true;
            Engine::Guard(press_.get(), "OnUiRelease", [&] { p->OnUiRelease(screen, true); });
        }
        // Begins at the press point and passes the current one to OnUiDrag right after, so the
        // travel below the threshold is not lost.
        Engine::Guard(drag_.get(), "OnUiBeginDrag", [&] { d->OnUiBeginDrag(pressAt_); });
    }
    Engine::Guard(drag_.get(), "OnUiDrag", [&] { d->OnUiDrag(screen); });
}

void UiInput::PointerUp(Vector2 screen) {
    // Takes in the final position first, so a jump straight to the release point can still start a
    // drag.
    PointerMove(screen);
    if (PointerReceiver* d = Alive(drag_, dragReceiver_); d && dragging_)
        Engine::Guard(drag_.get(), "OnUiEndDrag", [&] { d->OnUiEndDrag(screen); });
    if (PointerReceiver* p = pressCancelled_ ? nullptr : Alive(press_, pressReceiver_)) {
        // Both are taken before OnUiRelease, which may change what lies under the pointer or clear
        // press_ through Cancel.
        bool over = IsOver(press_, screen);
        Ref<Component> target = press_;
        Engine::Guard(target.get(), "OnUiRelease", [&] { p->OnUiRelease(screen, false); });
        if (over && Alive(target, p)) Engine::Guard(target.get(), "OnUiClick", [&] { p->OnUiClick(); });
    }
    press_ = nullptr;
    drag_ = nullptr;
    pressReceiver_ = dragReceiver_ = nullptr;
    dragging_ = false;
    pressCancelled_ = false;
}

bool UiInput::Wheel(Vector2 screen, Vector2 notches) {
    Graphic* hit = Raycast(screen);
    if (!hit) return false;
    Component* c = FindUp(hit->gameObject(), [](PointerReceiver& r) { return r.TakesWheel(); });
    if (!c) return false;
    auto* r = dynamic_cast<PointerReceiver*>(c);
    Engine::Guard(c, "OnUiWheel", [&] { r->OnUiWheel(notches); });
    return true;
}

void UiInput::Cancel() {
    // Both endings report the press point, since later pointer positions are not kept.
    if (PointerReceiver* d = Alive(drag_, dragReceiver_); d && dragging_)
        Engine::Guard(drag_.get(), "OnUiEndDrag", [&] { d->OnUiEndDrag(pressAt_); });
    if (PointerReceiver* p = pressCancelled_ ? nullptr : Alive(press_, pressReceiver_))
        Engine::Guard(press_.get(), "OnUiRelease", [&] { p->OnUiRelease(pressAt_, true); });
    press_ = nullptr;
    drag_ = nullptr;
    pressReceiver_ = dragReceiver_ = nullptr;
    dragging_ = false;
    pressCancelled_ = false;
}

}  // namespace tc
