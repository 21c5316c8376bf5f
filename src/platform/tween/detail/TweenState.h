#pragma once
// Insides of a tween, shared by the handle (Tween) and the system (Tweens). Not for
// use outside src/platform/tween/.
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenValue.h"

namespace tc {

class Component;

namespace detail {

struct TweenState {
    std::unique_ptr<TweenValue> value;
    float duration = 0;  // seconds of one play
    float delay = 0;     // seconds before the first play, in the tween's own time kind
    Ease ease = kDefaultEase;
    int loops = 1;  // total plays; -1: forever
    LoopType loopType = LoopType::Restart;
    bool realTime = false;  // unscaled time: a time scale of 0 does not stop it
    bool autoKill = true;   // ends (and its handle goes stale) when complete

    // The target is what the tween writes to; the owner is its game object (the
    // target itself when it is one). Either being destroyed ends the tween silently.
    bool hasTarget = false;
    std::weak_ptr<Object> target, owner;
    const Object* targetRaw = nullptr;
    const Object* ownerRaw = nullptr;
    // Who a failure is reported against: the target component, or the transform of
    // a game object target. Only read while the target is alive.
    const Component* describer = nullptr;

    std::function<void()> onStart, onUpdate, onComplete;

    double delayElapsed = 0;  // double: a 1 s tween at 60 frames per second ends on frame 60
    double position = 0;  // seconds into the current play
    int playsDone = 0;
    bool started = false;  // the start value is captured
    bool playing = true;
    bool complete = false;
    bool killed = false;
};

}  // namespace detail
}  // namespace tc
