#pragma once
// State that lives exactly as long as one Engine instance. Get() makes it on first
// use and hands its ownership to that engine (inside a phase hook), so it dies with
// the engine's hooks; the next engine, even one built at the same address, starts
// from fresh state. Tests make many engines one after another.
//
//   struct WorldState { explicit WorldState(Engine& e); ... };
//   EngineLocal<WorldState> gWorld;
//   if (WorldState* w = gWorld.Get()) ...
#include <memory>

#include "platform/core/Engine.h"

namespace tc {

template <class T>
class EngineLocal {
public:
    // The running engine's state, made with T(Engine&) on first use; null without an
    // engine. Valid until that engine is destroyed: do not keep it across frames.
    T* Get() {
        if (T* t = Find()) return t;
        Engine* e = Engine::CurrentOrNull();
        if (!e) return nullptr;
        auto s = std::make_shared<T>(*e);
        state_ = s;
        owner_ = e;
        e->AddPhaseHook(Phase::BeginFrame, [s] {});  // holds s; runs nothing
        return s.get();
    }
    // The running engine's state if it was made; never makes it.
    T* Find() const {
        Engine* e = Engine::CurrentOrNull();
        auto s = state_.lock();
        return (e && s && owner_ == e) ? s.get() : nullptr;
    }

private:
    std::weak_ptr<T> state_;
    Engine* owner_ = nullptr;
};

}  // namespace tc
