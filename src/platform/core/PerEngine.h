#pragma once
// A static field whose value belongs to the running engine: each engine starts
// from the initial value, so a fresh engine is a fresh world and two engines side
// by side keep their own (a game class's singleton reference, its counters).
//
//   static PerEngine<Ref<GameManager>> Instance;      // in the class
//   Instance = Ref<GameManager>(this);  if (Instance) Instance->Go();
//
// Main thread only; EngineError without a running engine. The value lives in the
// engine's services and goes with it.
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/core/Engine.h"

namespace tc {

namespace detail {
struct PerEngineSlots {
    std::unordered_map<const void*, std::shared_ptr<void>> values;  // keyed by the field
};
}  // namespace detail

template <class T>
class PerEngine {
public:
    PerEngine() = default;
    explicit PerEngine(T initial) : initial_(std::move(initial)) {}
    PerEngine(const PerEngine&) = delete;
    PerEngine& operator=(const PerEngine&) = delete;

    T& value() const {
        auto& slots = Engine::Current().Service<detail::PerEngineSlots>().values;
        auto it = slots.find(this);
        if (it == slots.end()) it = slots.emplace(this, std::make_shared<T>(initial_)).first;
        return *static_cast<T*>(it->second.get());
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
};

}  // namespace tc
