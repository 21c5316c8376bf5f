#pragma once
// State that lives exactly as long as one Engine instance: a service of that
// engine (Engine::Service), made with T(Engine&) on first use and gone with the
// engine; the next engine, even one built at the same address, starts from fresh
// state. Tests make many engines one after another.
//
//   struct WorldState { explicit WorldState(Engine& e); ... };
//   EngineLocal<WorldState> gWorld;
//   if (WorldState* w = gWorld.Get()) ...
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/base/EngineError.h"

namespace tc {

template <class T>
class EngineLocal {
public:
    // The running engine's state, made on first use; null without an engine. Valid
    // until that engine is destroyed: do not keep it across frames.
    T* Get() {
        Engine* e = Engine::CurrentOrNull();
        return e ? &e->Service<T>() : nullptr;
    }
    // The running engine's state if it was made; never makes it.
    T* Find() const {
        Engine* e = Engine::CurrentOrNull();
        return e ? e->FindService<T>() : nullptr;
    }
    // Any thread (Engine::SharedService): on the engine's thread as Get(); on one
    // of its workers, its state if it was made. Held while the pointer lives.
    std::shared_ptr<T> Shared() const { return Engine::SharedService<T>(); }
    // As Get(), or EngineError naming `who` without an engine.
    T& Require(const char* who) {
        if (T* t = Get()) return *t;
        throw EngineError(std::string(who) + " needs a running engine");
    }
};

}  // namespace tc
