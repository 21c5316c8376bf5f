#include "platform/tween/Tweens.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/detail/TweenState.h"

namespace tc {
namespace {

bool Matches(const detail::TweenState& s, const Object* o) {
    return o && s.hasTarget && (s.targetRaw == o || s.ownerRaw == o);
}

// The engine boundary for tween code (setters, getters, callbacks), in the engine's
// words ("<who>.<what>: <failure>"). Templated rather than Engine::Guard: no
// std::function is built for every tween every frame.
template <class F>
bool Guarded(const detail::TweenState& s, const char* what, F&& fn) {
    const char* failure = "unknown failure";
    std::string msg;
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        msg = e.what();
        failure = msg.c_str();
    } catch (...) {
    }
    Log::Error((s.describer ? s.describer->DescribeForLog() : std::string("engine")) + "." + what + ": " + failure);
    return false;
}

bool Gone(const std::weak_ptr<Object>& w) {
    auto p = w.lock();
    return !p || p->destroyed();
}

}  // namespace

Tweens::Tweens(Engine& engine) : engine_(engine) {
    // The engine outlives its hooks and its services, so the hook may hold this.
    engine.AddPhaseHook(Phase::Tweens, [this] { Update(); });
}

Tweens& Tweens::Current() { return Engine::Current().Service<Tweens>(); }

Tweens* Tweens::CurrentOrNull() {
    const Engine* e = Engine::CurrentOrNull();
    return e ? e->FindService<Tweens>() : nullptr;
}

int Tweens::Kill(const Object* target, bool complete) {
    Tweens* sys = CurrentOrNull();
    if (!sys || !target) return 0;
    int n = 0;
    // By index over a snapshot: a completion may add tweens.
    size_t count = sys->tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        auto s = sys->tweens_[i];
        if (s->killed || !Matches(*s, target)) continue;
        if (complete) Complete(*s);
        s->killed = true;
        ++n;
    }
    return n;
}

int Tweens::KillAll(bool complete) {
    Tweens* sys = CurrentOrNull();
    if (!sys) return 0;
    int n = 0;
    size_t count = sys->tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        auto s = sys->tweens_[i];
        if (s->killed) continue;
        if (complete) Complete(*s);
        s->killed = true;
        ++n;
    }
    return n;
}

bool Tweens::IsTweening(const Object* target) {
    Tweens* sys = CurrentOrNull();
    if (!sys) return false;
    return std::any_of(sys->tweens_.begin(), sys->tweens_.end(), [&](const auto& s) {
        return !s->killed && s->playing && !s->complete && Matches(*s, target);
    });
}

int Tweens::ActiveCount() {
    Tweens* sys = CurrentOrNull();
    if (!sys) return 0;
    return static_cast<int>(std::count_if(sys->tweens_.begin(), sys->tweens_.end(), [](const auto& s) { return !s->killed; }));
}

void Tweens::Update() {
    float scaled = engine_.deltaTime();
    float real = engine_.unscaledDeltaTime();
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        auto s = tweens_[i];  // held: a callback may add tweens and move the vector
        Advance(*s, s->realTime ? real : scaled);
    }
    std::erase_if(tweens_, [](const auto& s) { return s->killed; });
}

void Tweens::Advance(detail::TweenState& s, double dt) {
    if (s.killed) return;
    if (TargetGone(s)) return Drop(s);
    if (!s.playing || s.complete) return;

    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay) return;
        dt = s.delayElapsed - s.delay;  // the rest of this frame plays
        s.delayElapsed = s.delay;
    }
    if (!s.started) {
        if (!Begin(s)) return;
        Invoke(s, s.onStart, "tween OnStart");
        if (s.killed || !s.playing || TargetGone(s)) return;
    }

    s.position += dt;
    if (s.duration <= 0) {
        if (s.loops >= 0) {
            s.playsDone = s.loops;
            s.complete = true;
        }
    } else {
        // Several plays may end within one long frame.
        while (s.position >= s.duration) {
            if (s.loops >= 0 && s.playsDone + 1 >= s.loops) {
                s.playsDone = s.loops;
                s.position = s.duration;
                s.complete = true;
                break;
            }
            s.position -= s.duration;
            ++s.playsDone;
        }
    }
    if (!Write(s)) return;
    Invoke(s, s.onUpdate, "tween OnUpdate");
    if (!s.complete || s.killed) return;
    if (TargetGone(s)) return Drop(s);
    Invoke(s, s.onComplete, "tween OnComplete");
    // A completion that restarted its own tween keeps it.
    if (s.complete && s.autoKill) s.killed = true;
}

void Tweens::Complete(detail::TweenState& s) {
    if (s.killed || s.complete) return;
    if (TargetGone(s)) return Drop(s);
    if (!s.started && !Begin(s)) return;
    // A tween that loops forever ends with the play it is in.
    s.playsDone = s.loops >= 0 ? s.loops : s.playsDone + 1;
    s.position = s.duration;
    s.complete = true;
    if (!Write(s)) return;
    Invoke(s, s.onComplete, "tween OnComplete");
}

void Tweens::ApplyStart(detail::TweenState& s) {
    if (!s.started || s.killed || TargetGone(s)) return;
    Guarded(s, "tween", [&] { s.value->Apply(0, 0); });
}

bool Tweens::TargetGone(const detail::TweenState& s) {
    return s.hasTarget && (Gone(s.target) || (s.ownerRaw && Gone(s.owner)));
}

bool Tweens::Begin(detail::TweenState& s) {
    bool ok = Guarded(s, "tween start value", [&] { s.value->Capture(); });
    s.started = ok;
    if (!ok) s.killed = true;
    return ok;
}

bool Tweens::Write(detail::TweenState& s) {
    int play = s.complete ? std::max(0, s.playsDone - 1) : s.playsDone;
    float p = s.duration > 0 ? static_cast<float>(std::clamp(s.position / s.duration, 0.0, 1.0)) : 1.0f;
    if (s.loopType == LoopType::Yoyo && play % 2 == 1) p = 1 - p;  // the way back mirrors the way out
    int cycles = s.loopType == LoopType::Incremental ? play : 0;
    float eased = EvaluateEase(s.ease, p);
    bool ok = Guarded(s, "tween", [&] { s.value->Apply(eased, cycles); });
    if (!ok) s.killed = true;  // a setter that throws would throw every frame
    return ok;
}

void Tweens::Invoke(const detail::TweenState& s, const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    auto call = fn;  // the callback may replace itself through its handle
    Guarded(s, what, call);
}

void Tweens::Drop(detail::TweenState& s) {
    s.killed = true;
    if (s.onComplete) Log::Info("A tween ended because its target was destroyed; its completion was not run");
}

}  // namespace tc
