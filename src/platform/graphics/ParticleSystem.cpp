/*
 * Moves particles in world space and births new ones on a repeating clock. OnLateFrame drives
 * Simulate, which moves the living, removes the dead and only then emits, so a newborn first moves
 * in the next step. playing_ covers the whole run, while cycleRunning_ tells whether the clock
 * still emits; a non-looping system keeps the first after losing the second until its particles
 * are gone. Play, Stop and Clear reach child systems, whereas activation and deactivation touch
 * this one alone.
 */
#include "platform/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace tc {
namespace {
// A cycle shorter than this would loop without end within one frame.
constexpr float kMinDuration = 1e-3f;
}  // namespace

void ParticleEmission::Reflect(TypeBuilder<ParticleEmission>& t) {
    t.field("enabled", &ParticleEmission::enabled)
        .field("rateOverTime", &ParticleEmission::rateOverTime)
        .field("burstCount", &ParticleEmission::burstCount);
}

void ParticleSystem::Play() {
    for (auto* ps : gameObject().GetComponentsInChildren<ParticleSystem>()) ps->PlaySelf();
}

void ParticleSystem::Stop() {
    for (auto* ps : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        ps->playing_ = false;
        ps->cycleRunning_ = false;
    }
}

void ParticleSystem::Clear() {
    for (auto* ps : gameObject().GetComponentsInChildren<ParticleSystem>()) ps->particles_.clear();
}

// The clock and the owed fraction are reset so that a restart takes nothing over from the previous
// run.
void ParticleSystem::PlaySelf() {
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    StartCycle();
}

// Callers set time_ to 0 first. The burst is decided at this moment: if emission is disabled now,
// this cycle's burst is dropped, not postponed.
void ParticleSystem::StartCycle() {
    cycleRunning_ = true;
    if (emission.enabled) Emit(emission.burstCount);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Transform& t = transform();
    Vector3 origin = t.position();
    Quaternion rot = t.rotation();
    // The limit is tested before each birth: with maxParticles 10 and 8 alive, Emit(5) adds 2.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // The angle is measured from the object's up, half the spread to either side: a
        // spreadAngle of 90 gives -45 to 45 degrees.
        float dir = Random::Range(-spreadAngle / 2, spreadAngle / 2) * kDeg2Rad;
        Vector3 up = rot * Vector3{-std::sin(dir), std::cos(dir), 0};
        p.velocity = up * startSpeed;
        p.position = origin;
        if (radius > 0) {
            // Uniform over the disc: the square root spreads births evenly outwards.
            float a = Random::Range(0.0f, 2 * kPi);
            float r = radius * std::sqrt(Random::value());
            p.position += Vector3{std::cos(a) * r, std::sin(a) * r, 0};
        }
        // Lifetime and size are fixed at birth, so later changes to the start values affect new
        // particles only; ColorOf reads the two colours afresh.
        p.lifetime = startLifetime;
        p.size = startSize;
        particles_.push_back(p);
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    // A lifetime of 0 goes straight to the end colour and avoids a division by zero.
    float k = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1;
    return Color::Lerp(startColor, endColor, k);
}

void ParticleSystem::OnActivate() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDeactivate() {
    // An inactive emitter shows nothing; it starts afresh when it comes back.
    playing_ = false;
    cycleRunning_ = false;
    particles_.clear();
}

void ParticleSystem::OnLateFrame() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    // While scaled time stands still nothing ages, is born or ends.
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position: from rest, gravity 10 and dt 0.1 give a velocity of -1
        // and a move of -0.1 in this same step.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs before emission so that the dead free their places under maxParticles; the survivors
    // keep their order, oldest first.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && cycleRunning_) {
        float cycle = std::max(duration, kMinDuration);
        float left = dt;
        // Splits the frame where cycles end: with duration 1, time_ 0.75 and dt 0.5, a step of
        // 0.25 ends the cycle and the other 0.25 counts towards the next.
        while (left > 0 && cycleRunning_) {
            bool ends = left >= cycle - time_;
            float step = ends ? cycle - time_ : left;
            if (emission.enabled && emission.rateOverTime > 0) {
                emitDebt_ += emission.rateOverTime * step;
                // Whole particles are born and the rest is carried over: at 10 per second and
                // steps of 0.25, a debt of 2.5 births 2, and the next step's 3.0 births 3.
                int n = static_cast<int>(emitDebt_);
                emitDebt_ -= static_cast<float>(n);
                Emit(n);
            }
            left -= step;
            time_ += step;
            if (ends) {
                time_ = 0;
                if (looping) StartCycle();
                else cycleRunning_ = false;
            }
        }
    }
    if (playing_ && !cycleRunning_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::ValidateData(DataCheck& check) const {
    // Written as a negation so that NaN fails too.
    if (!(duration > 0)) check.Fail("duration", "must be above 0 seconds");
    if (startLifetime < 0) check.Fail("startLifetime", "must not be negative");
    if (startSize < 0) check.Fail("startSize", "must not be negative");
    if (maxParticles < 0) check.Fail("maxParticles", "must not be negative");
    if (emission.rateOverTime < 0) check.Fail("emission.rateOverTime", "must not be negative");
    if (emission.burstCount < 0) check.Fail("emission.burstCount", "must not be negative");
}

// ValidateData reports failures under the names given here and in ParticleEmission::Reflect, so a
// renamed field must change in both places.
void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("radius", &ParticleSystem::radius)
        .field("gravity", &ParticleSystem::gravity)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("emission", &ParticleSystem::emission)
        .field("sprite", &ParticleSystem::sprite)
        .field("sortingOrder", &ParticleSystem::sortingOrder)
        .runtime("isPlaying", &ParticleSystem::playing_)
        .method("Play", &ParticleSystem::Play)
        .method("Stop", &ParticleSystem::Stop)
        .method("Clear", &ParticleSystem::Clear);
}

}  // namespace tc
