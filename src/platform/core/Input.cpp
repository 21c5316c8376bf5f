/*
 * Turns fed pointer events into handler calls and per-frame button state. Feeding only queues; the
 * engine's input phase then runs Apply, which replays the queue in order, picks an owner for each
 * press and sends that press's later events to the owner. The state belongs to the running engine
 * and is created by the first fed event or handler registration. Polls and hit tests only look it
 * up, and answer false, zero or no target when it does not exist.
 */
#include "platform/core/Input.h"

#include <array>
#include <vector>

#include "platform/core/EngineLocal.h"

namespace tc {
namespace {

enum class Kind { Down, Move, Up, Wheel };
struct PointerEvent {
    Kind kind;
    Vector2 at;
    Vector2 notches{};  // a wheel's turn
};

// Who took the current press; its moves, holds and release go there only.
enum class Owner { None, Ui, World };

struct InputState {
    explicit InputState(Engine& e) {
        e.AddPhaseHook(Phase::Input, [this] { Apply(); });
    }

    // Each handler call is guarded: a failing one must not swallow the rest of the
    // frame's events.
    void Apply() {
        // These two flags describe one frame only, so each run clears them before replaying
        // events.
        down = up = false;
        std::vector<PointerEvent> events;
        // Swapping empties the queue before any handler runs, so an event fed from inside a
        // handler waits for the next frame and cannot disturb this loop.
        events.swap(queue);
        bool pressedNow = false;
        for (const PointerEvent& ev : events) {
            position = ev.at;
            switch (ev.kind) {
                case Kind::Down:
                    if (held) Release(ev.at);  // a second press without a release ends the first
                    held = down = pressedNow = true;
                    // Cleared first, so a press that no handler takes has no owner and its moves
                    // and release reach nobody.
                    owner = Owner::None;
                    Engine::Guard(nullptr, "pointer down", [&] {
                        for (PointerHandler* h : InDispatchOrder())
                            if (h && h->OnPointerDown(ev.at)) {
                                owner = h == ui ? Owner::Ui : Owner::World;
                                break;
                            }
                    });
                    break;
                case Kind::Move:
                    // A move without an owned press calls no handler, but position has already
                    // been updated for the polls.
                    if (PointerHandler* h = OwnerHandler()) Engine::Guard(nullptr, "pointer move", [&] { h->OnPointerMove(ev.at); });
                    break;
                case Kind::Up:
                    // A release with no press held is ignored and does not set the up flag.
                    if (held) Release(ev.at);
                    break;
                case Kind::Wheel:
                    // The wheel ignores who owns the current press: each handler is asked in
                    // dispatch order until one takes it.
                    Engine::Guard(nullptr, "pointer wheel", [&] {
                        for (PointerHandler* h : InDispatchOrder())
                            if (h && h->OnWheel(ev.at, ev.notches)) break;
                    });
                    break;
            }
        }
        // pressedNow keeps the held call off the press frame, and held is already false if the
        // release came in this frame. The call uses the position of the last event, so a still
        // pointer keeps reporting its place.
        if (held && !pressedNow)
            if (PointerHandler* h = OwnerHandler()) Engine::Guard(nullptr, "pointer held", [&] { h->OnPointerHeld(position); });
    }

    // The owner is looked up before it is cleared, and all state is settled before the handler is
    // called. A handler that polls sees the press as over, and one that fails cannot leave it
    // held.
    void Release(Vector2 at) {
        held = false;
        up = true;
        PointerHandler* h = OwnerHandler();
        owner = Owner::None;
        if (h) Engine::Guard(nullptr, "pointer up", [&] { h->OnPointerUp(at); });
    }

    // The one dispatch order of a press, shared by the dispatch and the hit test.
    std::array<PointerHandler*, 2> InDispatchOrder() const { return {ui, world}; }

    // Gives the handler registered now, not the one that took the press: null if it was removed
    // meanwhile, so callers must check.
    PointerHandler* OwnerHandler() const {
        switch (owner) {
            case Owner::Ui: return ui;
            case Owner::World: return world;
            case Owner::None: break;
        }
        return nullptr;
    }

    PointerHandler* ui = nullptr;     // not owned; each removes itself before it goes
    PointerHandler* world = nullptr;
    std::vector<PointerEvent> queue;
    Vector2 position;
    Owner owner = Owner::None;
    bool held = false;  // as of the last applied event
    bool down = false;  // during the current frame
    bool up = false;
};

EngineLocal<InputState> gState;

// Without a running engine the event is dropped.
void Feed(Kind k, Vector2 at, Vector2 notches = {}) {
    if (InputState* s = gState.Get()) s->queue.push_back({k, at, notches});
}

}  // namespace

void Input::PointerDown(Vector2 p) { Feed(Kind::Down, p); }
void Input::PointerMove(Vector2 p) { Feed(Kind::Move, p); }
void Input::PointerUp(Vector2 p) { Feed(Kind::Up, p); }
void Input::Wheel(Vector2 p, Vector2 notches) { Feed(Kind::Wheel, p, notches); }

void Input::SetUiHandler(PointerHandler* h) {
    // Removing a handler uses Find(), so it never creates state just to clear a pointer that is
    // not set.
    if (InputState* s = h ? gState.Get() : gState.Find()) s->ui = h;
}
void Input::SetWorldHandler(PointerHandler* h) {
    if (InputState* s = h ? gState.Get() : gState.Find()) s->world = h;
}

PointerTarget Input::TargetAt(Vector2 p) {
    const InputState* s = gState.Find();
    if (!s) return {};
    for (PointerHandler* h : s->InDispatchOrder())
        if (h)
            if (PointerTarget t = h->TargetAt(p); t.layer != PointerTarget::Layer::None) return t;
    return {};
}

bool Input::GetMouseButtonDown(int button) {
    const InputState* s = gState.Find();
    return button == 0 && s && s->down;
}
bool Input::GetMouseButton(int button) {
    const InputState* s = gState.Find();
    // Includes down for a quick tap: with press and release in one frame, held ends false but the
    // button still reads as pressed for that frame.
    return button == 0 && s && (s->held || s->down);
}
bool Input::GetMouseButtonUp(int button) {
    const InputState* s = gState.Find();
    return button == 0 && s && s->up;
}
Vector3 Input::mousePosition() {
    const InputState* s = gState.Find();
    // The position of the last applied event; one still in the queue does not show yet.
    return s ? Vector3(s->position) : Vector3{};
}

}  // namespace tc
