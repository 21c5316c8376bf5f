#pragma once
// Routines: timed sequences with waits, written as C++20 coroutines and owned by a
// component. A routine does not run until started; it runs at once to its first
// wait, and the engine resumes it after the per-frame work (frame loop step 6).
//
//   Routine Blink() { for (;;) { Close(); co_await WaitForSeconds(0.1f); Open(); co_await WaitForSeconds(3); } }
//   StartRoutine(Blink());
//
// A Routine value is a shared handle: keep it to stop the routine or to start it
// again later (it goes on after the wait it was stopped in).
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tc {

class Component;

enum class WaitKind { None, NextFrame, Scaled, Real, Until };

struct RoutineState {
    std::coroutine_handle<> handle;
    std::weak_ptr<Component> owner;  // set while started
    std::string name;
    WaitKind wait = WaitKind::None;
    double until = 0;           // scaled or real clock, seconds
    long long waitFrame = 0;    // frame in which the wait began
    std::function<bool()> predicate;
    bool running = false;       // scheduled for resumption
    bool done = false;
    bool executing = false;     // inside resume(): a restart must not re-enter
    std::exception_ptr error;
    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            if (state) state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {
            if (state) state->error = std::current_exception();
        }
    };

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool valid() const { return static_cast<bool>(s_); }
    bool done() const { return !s_ || s_->done; }
    bool running() const { return s_ && s_->running; }
    const std::shared_ptr<RoutineState>& state() const { return s_; }
    bool operator==(const Routine& o) const { return s_ == o.s_; }

private:
    std::shared_ptr<RoutineState> s_;
};

inline Routine Routine::promise_type::get_return_object() {
    auto s = std::make_shared<RoutineState>();
    s->handle = std::coroutine_handle<promise_type>::from_promise(*this);
    state = s.get();
    return Routine(std::move(s));
}

namespace detail {
// Records the wait on the routine's state; the engine resumes it when due.
void BeginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds,
               std::function<bool()> pred);

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { BeginWait(h, kind, seconds, std::move(pred)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled seconds: frozen while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    detail::WaitAwaiter operator co_await() const { return {WaitKind::Scaled, seconds, {}}; }
};
// Real seconds: go on while the game is paused.
struct WaitForSecondsRealtime {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    detail::WaitAwaiter operator co_await() const { return {WaitKind::Real, seconds, {}}; }
};
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {WaitKind::NextFrame, 0, {}}; }
};
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    detail::WaitAwaiter operator co_await() const { return {WaitKind::Until, 0, pred}; }
};

// A wait object that was never made counts as one frame.
template <class W>
detail::WaitAwaiter operator co_await(const std::optional<W>& w) {
    if (!w) return {WaitKind::NextFrame, 0, {}};
    return w->operator co_await();
}

}  // namespace tc
