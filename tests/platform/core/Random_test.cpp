#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "platform/base/EngineError.h"
#include "support/EngineTest.h"

namespace tc {
namespace {

using RandomTest = test::EngineTest;  // the sequence is the engine's: each test starts fresh

// Stored expectation, worked out independently from the published Mersenne Twister
// recurrence; it changes only if the mapping is changed on purpose.
TEST_F(RandomTest, SeededSequenceIsFixedAcrossBuilds) {
    Random::InitState(1);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{45, 39, 24, 68, 63, 13, 91, 41}));

    Random::InitState(12345);
    std::vector<int> small;
    for (int i = 0; i < 4; ++i) small.push_back(Random::Range(-5, 5));
    EXPECT_EQ(small, (std::vector<int>{-5, -4, 0, -2}));
    EXPECT_EQ(Random::value(), 0.1839187890291214f);
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.1192784309387207f);
}

// Each engine draws from its own sequence, starting as if seeded with 1: what one
// engine draws never shifts another's.
TEST_F(RandomTest, EachEngineHasItsOwnSequence) {
    auto eight = [] {
        std::vector<int> v;
        for (int i = 0; i < 8; ++i) v.push_back(Random::Range(0, 100));
        return v;
    };
    const std::vector<int> seededWithOne{45, 39, 24, 68, 63, 13, 91, 41};
    Random::InitState(77);
    Random::value();
    auto second = std::make_unique<Engine>();
    EXPECT_EQ(eight(), seededWithOne);
    second.reset();
    EXPECT_THROW(Random::value(), EngineError);  // no engine runs: no sequence to draw from
    engine = std::make_unique<Engine>();
    EXPECT_EQ(eight(), seededWithOne);
}

TEST_F(RandomTest, ReseedingRestartsTheSequence) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) v.push_back(i % 2 ? Random::value() : static_cast<float>(Random::Range(0, 1000)));
        return v;
    };
    Random::InitState(77);
    const auto first = draw();
    Random::InitState(77);
    EXPECT_EQ(draw(), first);
    Random::InitState(78);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, EmptyIntRangeReturnsMin) {
    const int cases[][2] = {{5, 5}, {5, 3}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {0, -1}};
    for (auto [lo, hi] : cases) EXPECT_EQ(Random::Range(lo, hi), lo) << lo << ".." << hi;
}

TEST_F(RandomTest, IntRangeStaysInsideAndReachesEveryValue) {
    Random::InitState(3);
    int seen[7] = {};
    for (int i = 0; i < 7000; ++i) {
        const int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        ++seen[v + 3];
    }
    for (int n : seen) EXPECT_GT(n, 800);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(9, 10), 9);
}

// With a span of three quarters of 2^32, a plain modulo would put half of all
// draws in the first third.
TEST_F(RandomTest, WideIntRangeIsUnbiased) {
    Random::InitState(5);
    const int lo = INT_MIN;
    const int hi = static_cast<int>(static_cast<long long>(INT_MIN) + 3LL * (1LL << 30));
    const long long third = (1LL << 30);
    int low = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) low += static_cast<long long>(Random::Range(lo, hi)) - lo < third;
    EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3, 0.02);
}

TEST_F(RandomTest, FloatsStayInsideTheirBounds) {
    Random::InitState(9);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = Random::Range(-2.5f, 7.25f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 7.25f);
        const float reversed = Random::Range(1.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 1.0f);
        // Bounds one float step apart must never round outside them.
        const float tight = Random::Range(1.0f, 1.0000001f);
        ASSERT_GE(tight, 1.0f);
        ASSERT_LE(tight, 1.0000001f);
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
}

}  // namespace
}  // namespace tc
