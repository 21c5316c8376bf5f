#include "platform/core/Random.h"

#include <algorithm>
#include <mutex>
#include <random>

#include "platform/core/Engine.h"

namespace tc {
namespace {

// The running engine's sequence: each engine starts its own, as if seeded with 1.
struct Generator {
    std::mutex mu;
    std::mt19937 engine{1};
};

Generator& generator() { return Engine::Current().Service<Generator>(); }

uint32_t Next() {
    Generator& g = generator();
    std::lock_guard lock(g.mu);
    return static_cast<uint32_t>(g.engine());
}

// The top 24 bits, the precision of a float mantissa, over [0, 1] inclusive.
double Unit() {
    constexpr double kSteps = (1u << 24) - 1;
    return static_cast<double>(Next() >> 8) / kSteps;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Generator& g = generator();
    std::lock_guard lock(g.mu);
    g.engine.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws past the last whole multiple of span are redrawn, so that no value is
    // favoured (a plain modulo would favour the low ones).
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double a = minInclusive, b = maxInclusive;
    const double v = a + (b - a) * Unit();
    // Rounding to float could step just outside the bounds.
    return std::clamp(static_cast<float>(v), std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

float Random::value() { return static_cast<float>(Unit()); }

}  // namespace tc
