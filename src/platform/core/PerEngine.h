#pragma once
// A static field whose value belongs to the running engine: each engine starts
// from the initial value, so a fresh engine is a fresh world and two engines side
// by side keep their own (a game class's singleton reference, its counters).
//
//   static PerEngine<Ref<GameManager>> Instance;      // in the class
//   Instance = Ref<GameManager>(this);  if (Instance) Instance->Go();
//
// Main thread only; EngineError without a running engine. The value lives in the
// engine's services and goes with it. For static fields: each one takes a slot of
// every engine's table for the life of the process.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace tc {

namespace detail {
struct PerEngineSlots {
    std::vector<std::shared_ptr<void>> values;  // by the field's slot; null until first used
};
size_t NextPerEngineSlot();
}  // namespace detail

template <class T>
class PerEngine {
public:
    PerEngine() : slot_(detail::NextPerEngineSlot()) {}
    explicit PerEngine(T initial) : initial_(std::move(initial)), slot_(detail::NextPerEngineSlot()) {}
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    // Read every frame (the game's singletons): an index into the engine's table.
    T& value() const {
        auto& values = Engine::Current().Service<detail::PerEngineSlots>().values;
        if (slot_ >= values.size()) values.resize(slot_ + 1);
        std::shared_ptr<void>& v = values[slot_];
        if (!v) v = std::make_shared<T>(initial_);
        return *static_cast<T*>(v.get());
    }
    // The value, or null where no engine runs.
    T* IfRunning() const { return Engine::CurrentOrNull() ? &value() : nullptr; }
    operator T&() const { return value(); }
    template <class U>
    PerEngine& operator=(U&& v) {
        value() = std::forward<U>(v);
        return *this;
    }
    decltype(auto) operator->() const {
        if constexpr (std::is_pointer_v<T>)
            return value();
        else
            return value().operator->();
    }
    decltype(auto) operator*() const { return *value(); }
    explicit operator bool() const { return static_cast<bool>(value()); }
    // A handle's own get() (Ref<T>::get), so that a field reads as the handle does.
    decltype(auto) get() const { return value().get(); }
    T& operator++() { return ++value(); }
    T operator++(int) { return value()++; }

private:
    T initial_{};
    size_t slot_;
};

}  // namespace tc
