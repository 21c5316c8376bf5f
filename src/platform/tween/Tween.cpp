/*
 * Creates tweens and controls them through light handles. Start gives a new state to Tweens and
 * returns a handle that refers to it weakly, so copies of a handle do not keep the animation
 * alive. The setters and queries go through live(): on a tween that is gone or killed, setters do
 * nothing and queries return zero or false. Setters return the handle again so that calls can be
 * chained.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/detail/TweenState.h"

namespace tc {

Tween Tween::Start(std::unique_ptr<TweenValue> value, float duration, Ref<Object> target) {
    auto s = std::make_shared<detail::TweenState>();
    s->value = std::move(value);
    s->duration = std::max(0.0f, duration);
    Tweens::Current().Add(s);
    Tween t(s);
    // A reference that was set but is already gone still binds: the tween then ends
    // at its first update instead of writing to nothing.
    const auto& w = target.weak();
    // Compares control blocks: an expired reference still has one and so differs from an empty
    // weak_ptr, while a reference that was never set does not. Testing expired() would treat both
    // alike.
    if (w.owner_before(std::weak_ptr<Object>{}) || std::weak_ptr<Object>{}.owner_before(w)) t.SetTarget(target);
    return t;
}

std::shared_ptr<detail::TweenState> Tween::live() const {
    auto s = state_.lock();
    // A killed state may still be held elsewhere for a while, so the flag is checked as well as
    // the pointer.
    return s && !s->killed ? s : nullptr;
}

Tween Tween::SetEase(Ease ease) {
    if (auto s = live()) s->ease = ease;
    return *this;
}
Tween Tween::SetDelay(float seconds) {
    if (auto s = live()) s->delay = std::max(0.0f, seconds);
    return *this;
}
Tween Tween::SetLoops(int count, LoopType type) {
    if (auto s = live()) {
        // Any negative count is stored as -1 and zero becomes one play: -5 gives -1, 0 gives 1 and
        // 3 stays 3.
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->loopType = type;
    }
    return *this;
}
Tween Tween::SetUpdate(bool realTime) {
    if (auto s = live()) s->realTime = realTime;
    return *this;
}
Tween Tween::SetSnapping(bool snapping) {
    if (auto s = live()) s->value->snapping = snapping;
    return *this;
}
Tween Tween::SetRelative(bool relative) {
    if (auto s = live()) s->value->relative = relative;
    return *this;
}
Tween Tween::SetAutoKill(bool autoKill) {
    if (auto s = live()) s->autoKill = autoKill;
    return *this;
}
Tween Tween::SetTarget(Ref<Object> target) {
    auto s = live();
    if (!s) return *this;
    s->hasTarget = true;
    s->target = target.weak();
    s->targetRaw = target.get();
    // Cleared first, so that moving from a component to another kind of target leaves no owner or
    // describer of the old one behind.
    s->owner.reset();
    s->ownerRaw = nullptr;
    s->describer = nullptr;
    if (auto* c = dynamic_cast<Component*>(target.get())) {
        Ref<GameObject> g = c->gameObjectRef();
        // Held weakly, so the tween does not keep the game object alive.
        s->owner = std::weak_ptr<Object>(g.lock());
        s->ownerRaw = g.get();
        s->describer = c;
    } else if (auto* g = dynamic_cast<GameObject*>(target.get())) {
        s->describer = &g->transform();
    }
    return *this;
}
Tween Tween::OnStart(std::function<void()> fn) {
    if (auto s = live()) s->onStart = std::move(fn);
    return *this;
}
Tween Tween::OnUpdate(std::function<void()> fn) {
    if (auto s = live()) s->onUpdate = std::move(fn);
    return *this;
}
Tween Tween::OnComplete(std::function<void()> fn) {
    if (auto s = live()) s->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    auto s = live();
    if (!s) return;
    // Has to come before the flag is set: until then live() still finds the state, so handles keep
    // working while Complete runs.
    if (complete) Tweens::Complete(*s);
    s->killed = true;
}
void Tween::Pause() {
    if (auto s = live()) s->playing = false;
}
void Tween::Play() {
    if (auto s = live()) s->playing = true;
}
void Tween::Restart() {
    auto s = live();
    if (!s) return;
    // The delay is waited out again too, and the finished plays are forgotten. Only a tween that
    // is still live can restart; a killed one stays dead.
    s->delayElapsed = 0;
    s->position = 0;
    s->playsDone = 0;
    s->complete = false;
    s->playing = true;
    Tweens::ApplyStart(*s);
}
void Tween::Rewind() {
    Restart();
    // Restart sets the tween playing, so the pause has to follow it.
    Pause();
}

bool Tween::IsActive() const { return live() != nullptr; }
bool Tween::IsPlaying() const {
    auto s = live();
    // The delay is not looked at, so a tween still waiting to begin can count as playing.
    return s && s->playing && !s->complete;
}
bool Tween::IsComplete() const {
    auto s = live();
    return s && s->complete;
}
float Tween::elapsed() const {
    auto s = live();
    return s ? static_cast<float>(s->position) : 0;
}
float Tween::duration() const {
    auto s = live();
    return s ? s->duration : 0;
}
float Tween::delay() const {
    auto s = live();
    return s ? s->delay : 0;
}
int Tween::completedLoops() const {
    auto s = live();
    // Zero also stands for a tween that is gone; IsActive tells the two apart.
    return s ? s->playsDone : 0;
}

}  // namespace tc
