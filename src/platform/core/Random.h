#pragma once
// The running engine's random generator (one sequence per engine, a service of
// it: a fresh engine starts as if seeded with 1). Seeded, it gives the same
// sequence on every run and every build: the numbers come from std::mt19937 (whose
// output the standard fixes) through our own mappings, never through the
// library's distributions. Every call needs a running engine (EngineError without).
#include <cstdint>

namespace tc {

struct Random {
    // Restarts the sequence. Until the first call the generator runs as if seeded
    // with 1, the headless default; a desktop run seeds it from the host.
    static void InitState(uint32_t seed);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive], both ends reachable; the bounds may
    // come in either order.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends reachable.
    static float value();
};

}  // namespace tc

// Use:
//   tc::Random::InitState(seed);
//   int clip = tc::Random::Range(0, clips.size());   // an index
// Pitfall: every caller of one engine shares the sequence, so one extra draw
// anywhere shifts all later ones; determinism tests rely on the order of draws.
