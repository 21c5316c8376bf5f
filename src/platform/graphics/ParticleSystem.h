#pragma once
// A simple particle emitter. Particles are born at the object's position (within
// `radius`), fly off in a direction within `spreadAngle` of the object's up at
// startSpeed, fall with `gravity`, fade from startColor to endColor and die after
// startLifetime. They live in world space: moving the emitter leaves them behind.
// Simulated after every OnFrame (OnLateFrame), in scaled seconds, with the shared
// Random, so a seeded run repeats exactly. Pitfall: each birth draws from that
// shared sequence, so a designer who changes a particle count shifts the draws of
// everything after it.
//
// Play() starts a cycle of `duration` seconds: burstCount particles at its start,
// rateOverTime per second through it; a looping system starts the next cycle at
// once. emission.enabled switches both off and on at any time; particles already
// born live out. Stop() ends emission (particles live out), Clear() removes them.
// Play, Stop and Clear also act on particle systems of active children.
//
// isPlaying is true from Play() until Stop(), or for a non-looping system until its
// cycle has ended and its last particle has died. Play() while playing does nothing.
//
//   ps->emission.enabled = true;
//   ps->Play();
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/graphics/Sprite.h"
#include "platform/core/Reflection.h"

namespace tc {

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second of scaled time
    int burstCount = 0;       // particles at the start of each cycle
    static void Reflect(TypeBuilder<ParticleEmission>& t);
};

struct Particle {
    Vector3 position;  // world units
    Vector3 velocity;  // world units per second
    float age = 0;     // seconds
    float lifetime = 1;
    float size = 0.1f;  // world units, edge of its square
};

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;  // play each time the object becomes active
    float duration = 5;       // seconds per cycle
    bool looping = true;
    float startLifetime = 1;  // seconds
    float startSpeed = 2;     // world units per second
    float startSize = 0.2f;   // world units
    Color startColor = Color::white();
    Color endColor = Color::white();  // colour at the end of a particle's life
    float spreadAngle = 360;          // degrees around the object's up
    float radius = 0;                 // world units: birth within this circle
    float gravity = 0;                // world units per second squared, downwards
    int maxParticles = 1000;          // births beyond it are dropped
    ParticleEmission emission;
    std::shared_ptr<Sprite> sprite;  // null: the renderer draws a plain disc
    int sortingOrder = 0;

    void Play();
    void Stop();
    void Clear();
    // Births this many at once, playing or not (still bounded by maxParticles).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && cycleRunning_ && emission.enabled; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }  // seconds into the current cycle
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour of a particle now: startColor to endColor over its life.
    Color ColorOf(const Particle& p) const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnLateFrame() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<ParticleSystem>& t);

private:
    void PlaySelf();
    void StartCycle();
    void Simulate(float dt);

    std::vector<Particle> particles_;  // oldest first
    bool playing_ = false;
    bool cycleRunning_ = false;  // false once a non-looping cycle ended or Stop()
    float time_ = 0;
    float emitDebt_ = 0;  // fraction of a particle owed by rateOverTime
};

}  // namespace tc
