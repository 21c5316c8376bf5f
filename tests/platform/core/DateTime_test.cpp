/*
 * Checks calendar, clock and duration arithmetic counted in ticks: building values from parts,
 * parsing and formatting text, comparing moments across offsets, and refusing values out of range.
 * Most cases go from text through Parse or TryParse, then perhaps an operation, and back through
 * ToString("o"), whose output carries all seven fraction digits and the offset, so one string
 * comparison covers the whole value. Tests on DateTimeTest share a simulated wall clock, which
 * supplies the offset for text that has none. The TimeSpan, calendar and range tests use no
 * fixture, since they read no clock.
 */
#include "platform/core/DateTime.h"

#include "platform/base/EngineError.h"
#include "platform/core/WallClock.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tc {
namespace {

// Ticks are the unit of both types; an offset of 60 minutes therefore shifts a tick count by 3600
// * kSecond.
constexpr int64_t kSecond = TimeSpan::TicksPerSecond;

// Parsing text without an offset reads the wall clock's offset; pin it.
class DateTimeTest : public test::EngineTest {  // the simulated clock is the engine's
protected:
    // The base SetUp comes first because the simulated clock belongs to the engine. The last
    // argument is an offset in minutes, so text without an offset must come out as +02:00 in these
    // tests.
    void SetUp() override {
        EngineTest::SetUp();
        WallClock::UseSimulated(DateTime(2026, 6, 1, 12, 0, 0, 120));
    }
};

TEST(TimeSpanTest, ComponentsAndTotals) {
    // The parts are days, hours, minutes and seconds: 86400 + 7200 + 180 + 4 = 93784 seconds.
    // Hours() gives the 2 left over after whole days, while TotalHours() counts the day too and
    // starts from 26.
    const TimeSpan s(1, 2, 3, 4);
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 2);
    EXPECT_EQ(s.Minutes(), 3);
    EXPECT_EQ(s.Seconds(), 4);
    EXPECT_DOUBLE_EQ(s.TotalHours(), 26 + 3 / 60.0 + 4 / 3600.0);
    EXPECT_DOUBLE_EQ(s.TotalSeconds(), 93784.0);
    EXPECT_DOUBLE_EQ(s.TotalDays(), 93784.0 / 86400);

    // A countdown of 30 hours shows 6 in its hours component.
    const TimeSpan thirty = TimeSpan::FromHours(30);
    EXPECT_EQ(thirty.Hours(), 6);
    EXPECT_EQ(thirty.Days(), 1);

    // Components of a negative span are cut toward zero and each carries the sign: minus 1:30:15
    // reads as -1, -30, -15, not as -2 hours plus a positive rest. Duration() drops the sign.
    const TimeSpan neg = -TimeSpan(0, 1, 30, 15);
    EXPECT_EQ(neg.Hours(), -1);
    EXPECT_EQ(neg.Minutes(), -30);
    EXPECT_EQ(neg.Seconds(), -15);
    EXPECT_EQ(neg.Duration(), TimeSpan(0, 1, 30, 15));
}

TEST(TimeSpanTest, FromDoublesRoundToTheNearestTick) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.3).Ticks(), 3'000'000);  // 0.3 * 1e7 is 2999999.9999999995
    EXPECT_EQ(TimeSpan::FromHours(0.1).Ticks(), 3'600'000'000);
    EXPECT_EQ(TimeSpan::FromDays(1.5).Ticks(), 36 * TimeSpan::TicksPerHour);
    EXPECT_EQ(TimeSpan::FromMinutes(-2.5), -TimeSpan(0, 0, 2, 30));
    // One millisecond is 10,000 ticks, so 0.00005 ms is half a tick, and the half rounds up to 1.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);
    EXPECT_THROW(TimeSpan::FromHours(std::numeric_limits<double>::quiet_NaN()), EngineError);
    // A billion days is about 8.6e20 ticks, far past the int64 limit of about 9.2e18. It has to
    // throw, because converting such a double to an integer is undefined in C++.
    EXPECT_THROW(TimeSpan::FromDays(1e9), EngineError);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), EngineError);
}

TEST(TimeSpanTest, Text) {
    EXPECT_EQ(TimeSpan(0, 4, 5, 6).ToString(), "04:05:06");
    // The one-argument constructor takes ticks, so 5 prints as .0000005. The day part and the
    // fraction appear only when they are not zero, as the neighbouring cases show.
    EXPECT_EQ((TimeSpan(2, 0, 0, 1) + TimeSpan(5)).ToString(), "2.00:00:01.0000005");
    EXPECT_EQ((-TimeSpan(0, 0, 0, 90)).ToString(), "-00:01:30");
    // The smallest int64 has no positive counterpart, so formatting cannot simply negate the tick
    // count and print the rest.
    EXPECT_EQ(TimeSpan(std::numeric_limits<int64_t>::min()).ToString(), "-10675199.02:48:05.4775808");
}

TEST_F(DateTimeTest, CalendarFields) {
    const DateTime t = DateTime::Parse("2026-12-23T04:50:31.1234567+01:00");
    // Ticks() counts the local clock face, here 04:50:31, and UtcTicks() takes the offset away.
    // Code that compares moments must use the second.
    EXPECT_EQ(t.Ticks(), 639335982311234567);
    EXPECT_EQ(t.Year(), 2026);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 23);
    EXPECT_EQ(t.Hour(), 4);
    EXPECT_EQ(t.Minute(), 50);
    EXPECT_EQ(t.Second(), 31);
    EXPECT_EQ(t.Millisecond(), 123);
    EXPECT_EQ(t.DayOfWeek(), 3);  // a Wednesday
    // November 30 is day 334 of a common year, and 334 + 23 = 357.
    EXPECT_EQ(t.DayOfYear(), 357);
    EXPECT_EQ(t.OffsetMinutes(), 60);
    EXPECT_EQ(t.UtcTicks(), t.Ticks() - 3600 * kSecond);
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 4, 50, 31) + TimeSpan(1234567));

    // Date() clears the time of day but keeps the offset, so this is midnight at +01:00 and not
    // midnight UTC.
    const DateTime midnight = t.Date();
    EXPECT_EQ(midnight.ToString("o"), "2026-12-23T00:00:00.0000000+01:00");
}

// Counts the days of the calendar with a plain counter and compares: every day of
// two whole 400-year cycles, and the first and last day of every month elsewhere.
TEST(DateTimeCalendarTest, DaysFromYear1To9999FollowTheGregorianRules) {
    int y = 1, m = 1, d = 1, weekday = 1;  // 0001-01-01 was a Monday
    for (int64_t day = 0;; ++day) {
        // The leap rule is written out here instead of being taken from DateTime, so that the
        // expected dates don't depend on the code under test.
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        const int len[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if ((y >= 1600 && y < 2400) || d == 1 || d == len[m - 1]) {
            const DateTime t = DateTime::FromTicks(day * TimeSpan::TicksPerDay, 0);
            // A plain comparison with FAIL, which returns from the test, stops at the first wrong
            // day. An expectation per field could print an error for each of the many days that
            // follow a single slip.
            if (t.Year() != y || t.Month() != m || t.Day() != d || t.DayOfWeek() != weekday)
                FAIL() << "day " << day << ": got " << t.ToString("yyyy-MM-dd ddd") << ", expected " << y << "-" << m
                       << "-" << d << " weekday " << weekday;
        }
        // The loop leaves before counting on, because the next day would fall in year 10000, which
        // DateTime cannot hold.
        if (y == 9999 && m == 12 && d == 31) break;
        weekday = (weekday + 1) % 7;
        // `len` still describes the month just counted, so the comparison has to come before `m`
        // moves on. The table is rebuilt on each pass, which gives February the right length after
        // a change of year.
        if (++d > len[m - 1]) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
}

TEST_F(DateTimeTest, RoundTripTextIsExact) {
    // The list holds both ends of the calendar, both extreme offsets of 14 hours, and a zero
    // offset written as Z and as +00:00. Those last two are the same offset but must each keep
    // their own spelling.
    for (const char* text : {"2026-12-23T04:50:31.1234567+01:00", "2026-01-01T00:00:00.0000000-05:30",
                             "0001-01-01T00:00:00.0000000+00:00", "9999-12-31T23:59:59.9999999+14:00",
                             "2024-02-29T12:00:00.5000000Z", "2026-07-04T09:08:07.0000001-14:00"}) {
        const DateTime t = DateTime::Parse(text);
        EXPECT_EQ(t.ToString("o"), text);
        EXPECT_EQ(t.ToString(), text);
        EXPECT_TRUE(DateTime::Parse(t.ToString("o")).SameText(t));
    }
}

TEST_F(DateTimeTest, ParseAcceptsTheLenientForms) {
    struct {
        const char* text;
        // Expected text after parsing and printing with "o". An eighth fraction digit rounds the
        // seventh, so .12345678 becomes .1234568, and .99999999 carries all the way into the next
        // day. Slash dates put the month first, and 12 AM is hour 0 while 12 PM stays 12.
        const char* roundTrip;
    } const cases[] = {
        {"2026-12-23T04:50:31Z", "2026-12-23T04:50:31.0000000Z"},
        {"2026-12-23T04:50:31z", "2026-12-23T04:50:31.0000000Z"},
        {"2026-12-23T04:50:31.5+01:00", "2026-12-23T04:50:31.5000000+01:00"},
        {"2026-12-23T04:50:31.12345678+01:00", "2026-12-23T04:50:31.1234568+01:00"},
        {"2026-12-23T23:59:59.99999999-03:00", "2026-12-24T00:00:00.0000000-03:00"},
        {"2026-12-23 04:50:31+0130", "2026-12-23T04:50:31.0000000+01:30"},
        {"2026-12-23T04:50-08", "2026-12-23T04:50:00.0000000-08:00"},
        {"  2026-12-23T04:50:31 +01:00 ", "2026-12-23T04:50:31.0000000+01:00"},
        // No offset: local time, at the wall clock's offset.
        {"2026-12-23 04:50:31", "2026-12-23T04:50:31.0000000+02:00"},
        {"2026-12-23T04:50:31.25", "2026-12-23T04:50:31.2500000+02:00"},
        {"2026-12-23", "2026-12-23T00:00:00.0000000+02:00"},
        {"12/23/2026 4:50:31 PM", "2026-12-23T16:50:31.0000000+02:00"},
        {"12/23/2026 12:05:00 AM", "2026-12-23T00:05:00.0000000+02:00"},
        {"12/23/2026 12:05:00 pm", "2026-12-23T12:05:00.0000000+02:00"},
        {"1/2/2026 7:08:09", "2026-01-02T07:08:09.0000000+02:00"},
        {"1/2/2026", "2026-01-02T00:00:00.0000000+02:00"},
        {"2/29/2024 11:59 PM +05:45", "2024-02-29T23:59:00.0000000+05:45"},
    };
    for (const auto& c : cases) {
        DateTime t;
        // ASSERT ends the test on a refused text, since `t` would then hold nothing worth
        // comparing.
        ASSERT_TRUE(DateTime::TryParse(c.text, t)) << c.text;
        EXPECT_EQ(t.ToString("o"), c.roundTrip) << c.text;
    }
}

TEST_F(DateTimeTest, ParseRejectsBadTextNamingIt) {
    // Many entries sit just past a limit: February 29 in the common years 1900 and 2026, hour 24,
    // minute or second 60, offset +15:00, and hour 0 or 13 together with AM or PM. Others are cut
    // short or carry extra characters after a complete value.
    for (const char* text : {"", "   ", "garbage", "2026", "2026-12", "2026-13-01T00:00:00Z", "2026-00-10",
                             "2026-02-29T00:00:00Z", "1900-02-29", "2026-04-31", "0000-01-01", "10000-01-01",
                             "2026-12-23T24:00:00Z", "2026-12-23T04:60:00Z", "2026-12-23T04:50:60Z",
                             "2026-12-23T04:50:31+15:00", "2026-12-23T04:50:31+01:60", "2026-12-23T04:50:31+1",
                             "2026-12-23T04:50:31+01:00x", "2026-12-23T04:50:31.", "2026-12-23T04", "2026-12-23T",
                             "13/01/2026", "12/23/2026 13:00:00 PM", "12/23/2026 0:30 AM", "12/23/26",
                             "2026-12-23T04:50:31Z Z", "2026/12/23"}) {
        // Starts from a known date to show that a failed TryParse leaves the caller's value as it
        // was.
        DateTime kept = DateTime(2000, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(text, kept)) << "'" << text << "'";
        EXPECT_TRUE(kept.SameText(DateTime(2000, 1, 1))) << "TryParse changed the result for '" << text << "'";
        try {
            DateTime::Parse(text);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const EngineError& e) {
            // The message must quote the offending text; for the empty string that means a bare
            // pair of quotes.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + text + "'"), std::string::npos) << e.what();
        }
    }
}

TEST_F(DateTimeTest, ComparesAsInstantsAcrossOffsets) {
    // In UTC, paris is 04:00, and london and newYork are both 04:30 on December 23, although
    // newYork's own date is still the 22nd.
    const DateTime paris = DateTime::Parse("2026-12-23T05:00:00.0000000+01:00");
    const DateTime utc = DateTime::Parse("2026-12-23T04:00:00.0000000Z");
    const DateTime london = DateTime::Parse("2026-12-23T04:30:00.0000000+00:00");
    const DateTime newYork = DateTime::Parse("2026-12-22T23:30:00.0000000-05:00");

    EXPECT_EQ(paris, utc);
    // Equality looks only at the instant, while SameText also tells the offsets apart.
    EXPECT_FALSE(paris.SameText(utc));
    // Later on the local clock face, earlier as an instant.
    EXPECT_LT(paris, london);
    EXPECT_GT(london, paris);
    EXPECT_EQ(london - paris, TimeSpan(0, 0, 30, 0));
    EXPECT_EQ(newYork, london);
    EXPECT_EQ(paris - newYork, -TimeSpan(0, 0, 30, 0));
    EXPECT_LE(paris, utc);
    EXPECT_GE(paris, utc);

    // A claim moment written in one offset and read after a change of offset.
    const DateTime due = DateTime::Parse("2026-10-25T02:30:00.0000000+02:00");
    // `due` is 00:30 UTC. The first text is 01:00 UTC, so it is past due although its clock face
    // shows 02:00, before 02:30. The second is 00:29:59.9999999 UTC, one tick early.
    EXPECT_FALSE(DateTime::Parse("2026-10-25T02:00:00.0000000+01:00") < due);
    EXPECT_TRUE(DateTime::Parse("2026-10-25T01:29:59.9999999+01:00") < due);
}

TEST_F(DateTimeTest, ArithmeticAcrossMonthAndYearEnds) {
    struct {
        const char* start;
        // A double, because AddDays takes fractions: 0.5 moves midnight to noon of the same day.
        double days;
        const char* expected;
    } const dayCases[] = {
        {"2026-01-31T10:00:00+01:00", 1, "2026-02-01T10:00:00.0000000+01:00"},
        {"2024-02-28T10:00:00+01:00", 1, "2024-02-29T10:00:00.0000000+01:00"},
        {"2023-02-28T10:00:00+01:00", 1, "2023-03-01T10:00:00.0000000+01:00"},
        {"2000-02-28T10:00:00+01:00", 1, "2000-02-29T10:00:00.0000000+01:00"},
        {"1900-02-28T10:00:00+01:00", 1, "1900-03-01T10:00:00.0000000+01:00"},
        {"2026-03-01T10:00:00-07:00", -1, "2026-02-28T10:00:00.0000000-07:00"},
        {"2026-12-31T23:00:00+05:30", 1, "2027-01-01T23:00:00.0000000+05:30"},
        {"2027-01-01T00:00:00Z", -1, "2026-12-31T00:00:00.0000000Z"},
        {"2026-12-28T10:00:00+01:00", 6, "2027-01-03T10:00:00.0000000+01:00"},
        {"2026-06-15T00:00:00+00:00", 0.5, "2026-06-15T12:00:00.0000000+00:00"},
        {"2024-02-29T00:00:00+00:00", 365, "2025-02-28T00:00:00.0000000+00:00"},
    };
    for (const auto& c : dayCases) EXPECT_EQ(DateTime::Parse(c.start).AddDays(c.days).ToString("o"), c.expected) << c.start;

    const DateTime t = DateTime::Parse("2026-12-31T23:30:00.0000000+01:00");
    EXPECT_EQ(t.AddHours(1).ToString("o"), "2027-01-01T00:30:00.0000000+01:00");
    // Half an hour reaches midnight on January 1, and the other 24 hours lead to January 2.
    EXPECT_EQ(t.AddHours(24.5).ToString("o"), "2027-01-02T00:00:00.0000000+01:00");
    EXPECT_EQ(t.AddSeconds(1800).ToString("o"), "2027-01-01T00:00:00.0000000+01:00");
    EXPECT_EQ(t.AddSeconds(0.1234567).ToString("o"), "2026-12-31T23:30:00.1234567+01:00");
    EXPECT_EQ(t.AddMinutes(-30).ToString("o"), "2026-12-31T23:00:00.0000000+01:00");
    EXPECT_EQ((t + TimeSpan(1, 0, 0, 0)).ToString("o"), "2027-01-01T23:30:00.0000000+01:00");
    EXPECT_EQ((t - TimeSpan(0, 23, 30, 0)).ToString("o"), "2026-12-31T00:00:00.0000000+01:00");
    EXPECT_EQ(t.AddHours(10) - t, TimeSpan::FromHours(10));
}

TEST_F(DateTimeTest, DayOfMonthForConsecutiveDays) {
    // Base three minutes after a first start late in December, then six days on.
    const DateTime base = DateTime::Parse("2026-12-28T23:58:00.0000000+01:00").AddSeconds(180);
    // Adding 180 seconds to 23:58 gives 00:01 on the 29th, so the list starts at "29" and passes
    // into January at d = 3.
    const char* expected[] = {"29", "30", "31", "01", "02", "03", "04"};
    for (int d = 0; d <= 6; ++d) EXPECT_EQ(base.AddDays(d).ToString("dd"), expected[d]) << d;
}

TEST(DateTimeRangeTest, OutOfRangeThrows) {
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), EngineError);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), EngineError);
    EXPECT_THROW(DateTime::MinValue().AddHours(std::numeric_limits<double>::quiet_NaN()), EngineError);
    // The largest and smallest int64 push the date far outside the calendar in either direction,
    // and must end in an error rather than a wrapped date.
    EXPECT_THROW(DateTime::MinValue().AddTicks(std::numeric_limits<int64_t>::max()), EngineError);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(std::numeric_limits<int64_t>::min()), EngineError);
    EXPECT_THROW(DateTime(2026, 2, 29), EngineError);
    EXPECT_THROW(DateTime(2026, 1, 1, 0, 0, 0, 15 * 60), EngineError);
    EXPECT_THROW(DateTime::FromTicks(-1, 0), EngineError);
    // The last moment itself is valid, so the upper limit is inclusive.
    EXPECT_NO_THROW(DateTime::MaxValue().AddTicks(0));
}

TEST_F(DateTimeTest, CustomAndStandardFormats) {
    // Single-digit day, month and seconds show which formats pad with zeros, and .0450000 shows
    // what happens to zeros on both sides of a fraction. "FFF" drops trailing zeros, and "ss.F"
    // drops the dot as well because its only digit is 0. "u" and "r" convert to UTC: 16:07:08 plus
    // 4:30 is 20:37:08. A lone "d" is a standard format, so "%d" is needed to ask for just the
    // day.
    const DateTime t = DateTime::Parse("2026-03-05T16:07:08.0450000-04:30");
    struct {
        const char* format;
        const char* expected;
    } const cases[] = {
        {"dd", "05"},
        {"yyyyMMdd-HHmmss", "20260305-160708"},
        {"d/M/yy", "5/3/26"},
        {"hh:mm tt", "04:07 PM"},
        {"h t", "4 P"},
        {"ddd, dd MMM yyyy", "Thu, 05 Mar 2026"},
        {"dddd MMMM", "Thursday March"},
        {"HH:mm:ss.fff", "16:07:08.045"},
        {"ss.FFFFFFF", "08.045"},
        {"ss.FFF", "08.045"},
        {"ss.F", "08"},
        {"zzz|zz|z", "-04:30|-04|-4"},
        {"%K", "-04:30"},
        {"'at' HH\\h", "at 16h"},
        {"\"T\"HH", "T16"},
        {"%d", "5"},
        {"s", "2026-03-05T16:07:08"},
        {"d", "03/05/2026"},
        {"G", "03/05/2026 16:07:08"},
        {"T", "16:07:08"},
        {"u", "2026-03-05 20:37:08Z"},
        {"r", "Thu, 05 Mar 2026 20:37:08 GMT"},
    };
    for (const auto& c : cases) EXPECT_EQ(t.ToString(c.format), c.expected) << c.format;
    EXPECT_EQ(DateTime::Parse("2026-03-05T00:00:00Z").ToString("%K"), "Z");
    EXPECT_THROW(t.ToString("x"), EngineError);
    EXPECT_THROW(t.ToString("'open"), EngineError);
    // A tick is the seventh decimal of a second, so seven is the longest fraction and an eighth
    // letter is refused.
    EXPECT_THROW(t.ToString("ffffffff"), EngineError);
}

TEST_F(DateTimeTest, NowReadsTheWallClock) {
    const DateTime start = DateTime::Parse("2026-12-23T04:50:31.1234567+01:00");
    WallClock::Set(start);
    // SameText rather than ==, so that Now() must also return the +01:00 offset set here and not
    // the fixture's +02:00.
    EXPECT_TRUE(DateTime::Now().SameText(start));
}

}  // namespace
}  // namespace tc
