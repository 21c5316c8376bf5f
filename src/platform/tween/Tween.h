#pragma once
// A handle to a running tween. Handles are cheap to copy and never dangle: once the
// tween has ended (completed, killed, its target destroyed, or its engine gone)
// every call on the handle does nothing and IsActive() is false.
//
// Tween::To is the one way to make a tween; the named factories (Tweening::Move,
// Tweening::Fade, ...) are built on it, and a module adds its own beside its types.
// The setters return the handle, so a tween is configured in one expression:
//
//   Tweening::Move(transform(), {0, 0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Done(); });
//
// Times are seconds, scaled by the time scale unless SetUpdate(true). The start value
// is read when the tween starts (after its delay), at the tween phase of the frame.
// A target (SetTarget, or the factories) ties the tween to an object: when that
// object or its game object is destroyed the tween ends without writing to it or
// calling any of its callbacks.
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenValue.h"

namespace tc {
namespace detail {
struct TweenState;
}

class Tween {
public:
    // T is taken from the end value alone, so lambdas pass as they are.
    template <class T>
    using Getter = std::type_identity_t<std::function<T()>>;
    template <class T>
    using Setter = std::type_identity_t<std::function<void(T)>>;

    Tween() = default;  // an empty handle

    // Tweens a value from what getter returns at the start to end over duration
    // seconds, writing it through setter every frame. T: float, Vector2, Vector3,
    // Color or Quaternion (shortest-path rotation).
    template <Tweenable T>
    static Tween To(Getter<T> getter, Setter<T> setter, T end, float duration) {
        return Start(std::make_unique<TypedTweenValue<T>>(std::move(getter), std::move(setter), end), duration,
                     nullptr);
    }
    // The same, bound to a target (see SetTarget); getter and setter are only called
    // while the target is alive.
    template <Tweenable T>
    static Tween To(Ref<Object> target, Getter<T> getter, Setter<T> setter, T end, float duration) {
        return Start(std::make_unique<TypedTweenValue<T>>(std::move(getter), std::move(setter), end), duration,
                     target);
    }

    Tween SetEase(Ease ease);
    Tween SetDelay(float seconds);
    // count: total plays (-1: forever, 0 counts as 1).
    Tween SetLoops(int count, LoopType type = LoopType::Restart);
    // true: real (unscaled) time, so a time scale of 0 does not stop it; its delay too.
    Tween SetUpdate(bool realTime);
    // true: whole numbers for float and vector values. Off by default.
    Tween SetSnapping(bool snapping);
    // true: the end value is a change added to the start value.
    Tween SetRelative(bool relative = true);
    // false: a complete tween stays (paused at its end) so it can be restarted or
    // rewound; it then ends only when killed or its target goes.
    Tween SetAutoKill(bool autoKill);
    // Ties the tween to an object; a component target also ties it to its game object.
    Tween SetTarget(Ref<Object> target);
    // Callbacks run at the tween phase of the frame, behind an engine boundary.
    Tween OnStart(std::function<void()> fn);     // once, when the first play begins
    Tween OnUpdate(std::function<void()> fn);    // after every write of the value
    Tween OnComplete(std::function<void()> fn);  // after the last play

    // Ends the tween now; with complete, first puts it at its end value and runs
    // its completion (only when its target is alive).
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // From the beginning (the delay too), playing, with the start value it read
    // when it first started. Rewind does the same but leaves it paused.
    void Restart();
    void Rewind();

    bool IsActive() const;   // not ended
    bool IsPlaying() const;  // active, not paused, not complete
    bool IsComplete() const;
    float elapsed() const;   // seconds into the current play (delay excluded)
    float duration() const;  // seconds of one play
    float delay() const;
    int completedLoops() const;

    bool operator==(const Tween& o) const { return !state_.owner_before(o.state_) && !o.state_.owner_before(state_); }

private:
    explicit Tween(std::shared_ptr<detail::TweenState> s) : state_(s) {}
    static Tween Start(std::unique_ptr<TweenValue> value, float duration, Ref<Object> target);
    std::shared_ptr<detail::TweenState> live() const;
    std::weak_ptr<detail::TweenState> state_;
};

}  // namespace tc
