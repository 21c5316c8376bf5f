/*
 * Checks that the wall clock reads host time, with its tick precision and local offset, until it
 * is switched to a simulated time. Host readings are compared with clock_gettime converted to the
 * same 100 ns ticks, and zones are chosen through the TZ variable, which the fixture saves and
 * puts back. Simulated readings are compared as round-trip text, so that instant, fraction and
 * offset must all match. The simulated state belongs to the current engine, so the tests also
 * cover a second engine, no engine at all and moves that are refused.
 */
#include "platform/core/WallClock.h"

#include <memory>

#include "support/EngineTest.h"

#include "platform/base/EngineError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace tc {
namespace {

// There are 719,162 days from 0001-01-01, where ticks count from, to 1970-01-01, where the host's
// seconds count from.
constexpr int64_t kUnixEpochTicks = 719'162 * TimeSpan::TicksPerDay;

int64_t RealUtcTicks() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // A tick is 100 ns, so dividing the nanoseconds by 100 keeps the fraction to the last whole
    // tick.
    return kUnixEpochTicks + static_cast<int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond + ts.tv_nsec / 100;
}

class WallClockTest : public test::EngineTest {  // a fresh engine reads the host clock
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An unset TZ leaves savedTz_ empty, which TearDown tells apart from a TZ set to an empty
        // string.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    }
    void TearDown() override {
        if (savedTz_) setenv("TZ", savedTz_->c_str(), 1);
        else unsetenv("TZ");
        // The C library keeps the zone it parsed last, so changing TZ needs a tzset before local
        // time follows it.
        tzset();
        EngineTest::TearDown();
    }
    static void UseZone(const char* posixTz) {
        setenv("TZ", posixTz, 1);
        tzset();
    }

private:
    std::optional<std::string> savedTz_;
};

TEST_F(WallClockTest, HostGivesTheInstantWithSubSecondPrecision) {
    // POSIX zone strings count westward: "IST-5:30" is five and a half hours ahead of UTC.
    for (const char* zone : {"UTC0", "IST-5:30", "NST+3:30", "XYZ-14"}) {
        UseZone(zone);
        // Now must fall between two direct readings of the host clock. A value cut to whole
        // seconds would nearly always land below the first one.
        const int64_t before = RealUtcTicks();
        const DateTime now = WallClock::Now();
        const int64_t after = RealUtcTicks();
        EXPECT_GE(now.UtcTicks(), before) << zone;
        EXPECT_LE(now.UtcTicks(), after) << zone;
    }
}

TEST_F(WallClockTest, HostOffsetFollowsTheLocalZone) {
    const struct {
        const char* zone;
        int offsetMinutes;
    } cases[] = {{"UTC0", 0}, {"IST-5:30", 330}, {"NST+3:30", -210}, {"EST+5", -300}, {"XYZ-14", 840}};
    for (const auto& c : cases) {
        UseZone(c.zone);
        const DateTime now = WallClock::Now();
        EXPECT_EQ(now.OffsetMinutes(), c.offsetMinutes) << c.zone;
        EXPECT_EQ(now.Ticks() - now.UtcTicks(), c.offsetMinutes * TimeSpan::TicksPerMinute) << c.zone;
        const std::string text = now.ToString("o");
        // The last six characters of the "o" form are the offset, such as "+05:30" for 330
        // minutes.
        EXPECT_EQ(text.substr(text.size() - 6), DateTime::FromTicks(0, c.offsetMinutes).ToString("zzz")) << text;
    }
}

TEST_F(WallClockTest, SimulatedMovesOnlyWhenTold) {
    const DateTime start = DateTime::Parse("2026-12-23T04:50:31.1234567+01:00");
    WallClock::UseSimulated(start);
    EXPECT_TRUE(WallClock::simulated());
    EXPECT_TRUE(WallClock::Now().SameText(start));
    EXPECT_TRUE(WallClock::Now().SameText(start));

    WallClock::Advance(5 * 3600);
    EXPECT_EQ(WallClock::Now().ToString("o"), "2026-12-23T09:50:31.1234567+01:00");
    // A negative step moves the clock back, here by exactly 1,234,567 ticks to the whole second.
    WallClock::Advance(-0.1234567);
    EXPECT_EQ(WallClock::Now().ToString("o"), "2026-12-23T09:50:31.0000000+01:00");

    const DateTime later = DateTime::Parse("2027-01-01T00:00:00-03:00");
    WallClock::Set(later);
    EXPECT_TRUE(WallClock::Now().SameText(later));

    WallClock::UseHost();
    EXPECT_FALSE(WallClock::simulated());
    const int64_t hostNow = WallClock::Now().UtcTicks();
    EXPECT_LE(hostNow, RealUtcTicks());
}

TEST_F(WallClockTest, FrameSizedStepsAddUpWithoutDrift) {
    WallClock::UseSimulated(DateTime(2026, 1, 1));
    // One frame is 166,666.67 ticks. Rounding each of the 216,000 steps to 166,667 would end
    // 72,000 ticks, or 7.2 ms, past the hour.
    for (int frame = 0; frame < 60 * 3600; ++frame) WallClock::Advance(1.0 / 60);
    EXPECT_EQ(WallClock::Now().ToString("o"), "2026-01-01T01:00:00.0000000+00:00");
}

// The simulated clock is its engine's: a second engine starts on the host clock,
// and without an engine nothing is simulated.
TEST_F(WallClockTest, EachEngineKeepsItsOwnClock) {
    WallClock::UseSimulated(DateTime(2026, 1, 1));
    auto second = std::make_unique<Engine>();
    EXPECT_FALSE(WallClock::simulated());
    EXPECT_NEAR(static_cast<double>(WallClock::Now().UtcTicks() - RealUtcTicks()), 0, 60.0 * TimeSpan::TicksPerSecond);
    WallClock::UseSimulated(DateTime(2030, 5, 5));
    // Destroying the second engine leaves no current one, so the moves below throw.
    second.reset();
    EXPECT_FALSE(WallClock::simulated());
    EXPECT_THROW(WallClock::UseSimulated(DateTime(2026, 1, 1)), EngineError);
    EXPECT_THROW(WallClock::Advance(1), EngineError);
}

TEST_F(WallClockTest, RefusedMovesChangeNothing) {
    EXPECT_THROW(WallClock::Advance(1), EngineError);
    EXPECT_THROW(WallClock::Set(DateTime(2026, 1, 1)), EngineError);
    EXPECT_FALSE(WallClock::simulated());

    const DateTime end = DateTime::Parse("9999-12-31T23:00:00Z");
    WallClock::UseSimulated(end);
    // 23:00 plus two hours would pass the last day a DateTime can hold.
    EXPECT_THROW(WallClock::Advance(7200), EngineError);
    EXPECT_THROW(WallClock::Advance(std::numeric_limits<double>::quiet_NaN()), EngineError);
    EXPECT_THROW(WallClock::Advance(std::numeric_limits<double>::infinity()), EngineError);
    EXPECT_THROW(WallClock::Advance(1e300), EngineError);
    EXPECT_TRUE(WallClock::Now().SameText(end));
}

}  // namespace
}  // namespace tc
