/*
 * Plays a controller's states by writing clip poses and calling event methods. Play copies the
 * state and has Bind resolve each track to its target once; each OnFrame then advances the time,
 * applies the pose, fires the events passed and may go on to the next state. Event methods can
 * call Play, destroy the component or disable it in the middle of this, so generation_, which Play
 * raises, is compared after such calls before old state is used again.
 */
#include "platform/graphics/Animator.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/graphics/SpriteRenderer.h"

namespace tc {
namespace {

// The first component of obj with a registered field `name` of type F: the
// SpriteRenderer's colour and sprite, or a canvas image's.
template <class F>
std::pair<Component*, void*> FindField(GameObject& obj, const char* name) {
    // A SpriteRenderer wins over other components whatever their order, and name is not consulted
    // for it.
    if (auto* r = obj.GetComponent<SpriteRenderer>()) {
        if constexpr (std::is_same_v<F, Color>) return {r, &r->color};
        else return {r, &r->sprite};
    }
    for (auto& c : obj.components()) {
        const Component& comp = *c;
        const TypeInfo* ti = Registry::Find(typeid(comp));
        const FieldInfo* f = ti ? ti->FindField(name) : nullptr;
        // Comparing codec addresses checks the field's type: the caller later casts the void
        // pointer back to F, so a field with the right name but another type must not match.
        if (f && f->codec == &CodecFor<F>()) return {c.get(), f->In(*c)};
    }
    return {nullptr, nullptr};
}

}  // namespace

void Animator::Play(const std::string& stateName) {
    const AnimatorState* s = controller ? controller->Find(stateName) : nullptr;
    if (!s || !s->clip) {
        Log::Error(DescribeForLog() + ": Animator has no state '" + stateName + "'");
        return;
    }
    ++generation_;
    // OnFrame passes state_.next by reference, so stateName may lie inside state_. It must be read
    // before the next line overwrites that string.
    current_ = stateName;
    state_ = *s;
    time_ = 0;
    fresh_ = true;
    ended_ = false;
    Bind();
}

float Animator::normalizedTime() const {
    if (!state_.clip) return 0;
    float len = state_.clip->length;
    // A clip without length has no fraction to give: 0 until its first frame has run, then 1.
    if (len <= 0) return fresh_ ? 0 : 1;
    return static_cast<float>(time_ / len);
}

void Animator::Bind() {
    bindings_.clear();
    GameObject& self = gameObject();
    for (const AnimationTrack& tr : state_.clip->tracks) {
        Transform* t = tr.path.empty() ? &self.transform() : self.transform().Find(tr.path);
        if (!t) {
            Log::Warning(DescribeForLog() + ": clip '" + state_.clip->path + "' animates '" + tr.path + "', which is not there");
            continue;
        }
        Binding b;
        // Points into the clip's track list. It stays valid because state_ shares ownership of the
        // clip and Play rebinds whenever it replaces state_.
        b.track = &tr;
        b.target = Ref<GameObject>(&t->gameObject());
        if (tr.property == AnimatedProperty::Color || tr.property == AnimatedProperty::Sprite) {
            auto [owner, field] = tr.property == AnimatedProperty::Color ? FindField<Color>(t->gameObject(), "color")
                                                                          : FindField<std::shared_ptr<Sprite>>(t->gameObject(), "sprite");
            if (!owner) {
                Log::Warning(DescribeForLog() + ": clip '" + state_.clip->path + "' animates the " +
                             (tr.property == AnimatedProperty::Color ? "colour" : "sprite") + " of '" + tr.path +
                             "', which has no sprite renderer");
                continue;
            }
            b.owner = Ref<Component>(owner);
            b.field = field;
        }
        bindings_.push_back(std::move(b));
    }
}

void Animator::ApplyPose(double time, bool force) {
    const AnimationClip& clip = *state_.clip;
    double len = clip.length;
    // A looping clip wraps and others hold their end: at time 5 with length 2, t is 1 or 2. The
    // length test keeps fmod from dividing by zero.
    float t = static_cast<float>(clip.loop && len > 0 ? std::fmod(time, len) : std::clamp(time, 0.0, len));
    for (Binding& b : bindings_) {
        if (!b.target) continue;
        const AnimationTrack& tr = *b.track;
        if (tr.stepped()) {
            size_t k = tr.StepIndex(t);
            // Step tracks write only when the key changes. With keys at 0 and 0.5, frames at 0.2
            // and 0.4 share key 0, so a sprite that other code sets between them stays until 0.5.
            if (!force && k == b.lastKey) continue;
            b.lastKey = k;
            if (tr.property == AnimatedProperty::Active) b.target->SetActive(tr.actives[k]);
            else if (b.owner) *static_cast<std::shared_ptr<Sprite>*>(b.field) = tr.sprites[k];
            continue;
        }
        auto& c = tr.curves;
        switch (tr.property) {
            case AnimatedProperty::LocalPosition:
                b.target->transform().set_localPosition({c[0].Evaluate(t), c[1].Evaluate(t), c[2].Evaluate(t)});
                break;
            case AnimatedProperty::LocalEulerAngles:
                b.target->transform().set_localEulerAngles({c[0].Evaluate(t), c[1].Evaluate(t), c[2].Evaluate(t)});
                break;
            case AnimatedProperty::LocalScale:
                b.target->transform().set_localScale({c[0].Evaluate(t), c[1].Evaluate(t), c[2].Evaluate(t)});
                break;
            case AnimatedProperty::Color:
                if (b.owner) *static_cast<Color*>(b.field) = {c[0].Evaluate(t), c[1].Evaluate(t), c[2].Evaluate(t), c[3].Evaluate(t)};
                break;
            default:
                break;
        }
    }
}

void Animator::FireEvents(double from, double to, bool fromInclusive) {
    const AnimationClip& clip = *state_.clip;
    if (clip.events.empty() || to < from) return;
    // The stretch excludes its start and includes its end, so an event at 0.5 fires in the frame 0
    // to 0.5 and not again in 0.5 to 1. Only the first frame includes its start; otherwise events
    // at time 0 would be missed.
    auto reached = [&](double at) { return (at > from || (fromInclusive && at >= from)) && at <= to; };
    unsigned gen = generation_;
    auto stillHere = [&] { return gen == generation_ && !destroyed() && isActiveAndEnabled(); };
    double len = clip.length;
    if (!clip.loop || len <= 0) {
        for (const ClipEvent& e : clip.events) {
            if (!reached(e.time)) continue;
            Fire(e);
            if (!stillHere()) return;
        }
        return;
    }
    // Visits each loop the stretch touches and shifts event times by whole lengths. With length 1
    // and a stretch from 0.9 to 2.1, k runs 0 to 2: an event at 0.5 fires once, at 1.5, and an
    // event at 1 fires twice, at 1 and 2.
    for (double k = std::floor(from / len); k <= std::floor(to / len); ++k)
        for (const ClipEvent& e : clip.events) {
            if (!reached(k * len + e.time)) continue;
            Fire(e);
            if (!stillHere()) return;
        }
}

void Animator::Fire(const ClipEvent& e) {
    std::vector<std::shared_ptr<Component>> comps = gameObject().components();  // a call may add or remove some
    bool received = false;
    for (auto& c : comps) {
        // The copied list still holds components that an earlier receiver has destroyed.
        if (c->destroyed()) continue;
        const Component& comp = *c;
        const TypeInfo* ti = Registry::Find(typeid(comp));
        if (!ti) continue;
        const MethodInfo* m = ti->FindMethod(e.method, e.arg);
        // A method without a parameter takes the event whatever argument it carries.
        if (!m && KindOf(e.arg) != ArgKind::None) m = ti->FindMethod(e.method, Arg{});
        if (!m) continue;
        received = true;
        Arg arg = m->arg == ArgKind::None ? Arg{} : e.arg;
        std::string what = "animation event " + e.method;
        Engine::Guard(c.get(), what.c_str(), [&] { m->invoke(*c, arg); });
    }
    if (!received)
        Log::Error(DescribeForLog() + ": animation event '" + e.method + "' of clip '" + state_.clip->path +
                   "' has no receiver on the object");
}

void Animator::OnActivate() {
    if (controller) Play(controller->defaultState);
}

void Animator::OnFrame() {
    // No clip means no Play has succeeded yet. Clearing the controller freezes playback where it
    // is, though state_ still holds its clip.
    if (!state_.clip || !controller) return;
    float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed * state_.speed;
    // Written as a negation so that NaN also becomes 0; time never runs backwards, which
    // FireEvents relies on.
    if (!(dt >= 0)) dt = 0;
    bool first = fresh_;
    fresh_ = false;
    double from = time_, to = time_ + dt;
    time_ = to;
    unsigned gen = generation_;
    bool endsNow = false;
    if (!ended_) {
        ApplyPose(to, first);
        // The last pose is already written here, as ApplyPose clamps to the length. Later frames
        // still advance time_ but write no pose.
        if (!state_.clip->loop && to >= state_.clip->length) ended_ = endsNow = true;
    }
    if (gen != generation_ || !isActiveAndEnabled()) return;  // a track switched the object off
    FireEvents(from, to, first);
    // Runs after the events so that those at the very end still fire. The next state starts at 0
    // and the overshoot is dropped: reaching 1.05 in a clip of length 1 does not carry 0.05 over.
    if (endsNow && gen == generation_ && !destroyed() && isActiveAndEnabled() && !state_.next.empty()) Play(state_.next);
}

void Animator::ValidateData(DataCheck& check) const {
    if (!controller) {
        check.Fail("controller", "an Animator needs a controller");
    } else {
        for (const std::string& p : controller->Problems()) check.Fail("controller", p);
    }
    // The negated comparison catches NaN as well as negatives; isfinite adds infinity.
    if (!(speed >= 0) || !std::isfinite(speed)) check.Fail("speed", "must be 0 or more");
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime)
        .runtime("currentState", &Animator::current_)
        .runtime("stateTime", &Animator::time_)
        .method("Play", &Animator::Play);
}

}  // namespace tc
