#pragma once
// The tween system of the running engine: it owns every tween and advances them
// at the tween phase of the frame (after OnLateFrame, before deferred destruction).
// One per Engine (a service of it), made and hooked on first use; a new engine
// starts with none.
//
// Kill by target: a tween matches an object when it is its target or its target's
// game object, so Kill(&transform()) ends the transform's tweens and
// Kill(&gameObject()) ends every tween on any component of that object.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace tc {

class Engine;
namespace detail {
struct TweenState;
}

class Tweens {
public:
    explicit Tweens(Engine& engine);  // hooks the tween phase; Engine::Service makes it
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Returns how many tweens ended. With complete, each first lands on its end
    // value and runs its completion.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);  // an active, playing tween on it
    static int ActiveCount();

    // The current engine's system, made on first use (throws without an engine).
    static Tweens& Current();
    // Null when there is no engine or it has no tweens yet.
    static Tweens* CurrentOrNull();

    void Add(std::shared_ptr<detail::TweenState> s) { tweens_.push_back(std::move(s)); }
    // Advances every tween that existed when the update began (a tween made in a
    // callback gets its first update next frame).
    void Update();
    // Lands a tween on its end value and runs its completion (Kill with complete).
    static void Complete(detail::TweenState& s);
    // Puts a started tween back on its start value.
    static void ApplyStart(detail::TweenState& s);

private:
    void Advance(detail::TweenState& s, double dt);
    static bool TargetGone(const detail::TweenState& s);
    static bool Begin(detail::TweenState& s);  // reads the start value
    static bool Write(detail::TweenState& s);
    static void Invoke(const detail::TweenState& s, const std::function<void()>& fn, const char* what);
    static void Drop(detail::TweenState& s);

    Engine& engine_;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace tc
