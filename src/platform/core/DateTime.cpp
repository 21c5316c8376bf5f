/*
 * Implements dates and spans as tick counts. A DateTime holds local ticks since 0001-01-01 plus an
 * offset in minutes, and its calendar parts are worked out from the day number whenever they are
 * asked for. DayNumber and FromDayNumber must stay exact inverses. Output runs through
 * DateTimeText::Custom; input runs through DateTimeText::Parse, which moves a Cursor over the
 * text, collects Fields and checks their ranges at the end. Ticks are to stay within 0 and
 * kMaxTicks; the Unchecked constructor does not test this, so code using it must.
 */
#include "platform/core/DateTime.h"

#include "platform/base/EngineError.h"
#include "platform/core/WallClock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace tc {
namespace {

// DayNumber's formula for year 10000 gives the same: 9999 * 365 + 2499 - 99 + 24 = 3,652,059.
constexpr int64_t kDaysTo10000 = 3'652'059;  // days from 0001-01-01 to 10000-01-01
// The last tick of 9999-12-31, itself still a valid value.
constexpr int64_t kMaxTicks = kDaysTo10000 * TimeSpan::TicksPerDay - 1;
// 365 days a year plus the leap days of the period: 97 in 400 years, 24 in 100 and 1 in 4. Four
// centuries are thus one day short of a 400-year cycle, which FromDayNumber has to allow for.
constexpr int kDaysPer400Years = 146'097;
constexpr int kDaysPer100Years = 36'524;
constexpr int kDaysPer4Years = 1'461;

// Entry m - 1 holds the days before month m and entry m the days up to its end; the thirteenth
// entry lets December work without a special case.
constexpr std::array<int, 13> kDaysBeforeMonth{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysBeforeMonthLeap{0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

bool Leap(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

const std::array<int, 13>& MonthTable(int y) { return Leap(y) ? kDaysBeforeMonthLeap : kDaysBeforeMonth; }

// Days since 0001-01-01 of a valid proleptic Gregorian date.
int64_t DayNumber(int y, int m, int d) {
    // Leap days are counted over finished years only; the year's own leap day comes in through its
    // month table. For 2024-03-01: 2023 * 365 + 505 - 20 + 5 + 60 + 1 - 1 = 738,945.
    const int64_t py = y - 1;
    return py * 365 + py / 4 - py / 100 + py / 400 + MonthTable(y)[m - 1] + d - 1;
}

struct Civil {
    int year, month, day, dayOfYear;  // dayOfYear from 1
};

// Takes off whole cycles of 400, 100, 4 and 1 years, largest first, then searches the month table.
// Day 738,945 gives q400 = 5 with 8,460 left, q100 = 0, q4 = 5 with 1,155 left and q1 = 3 with 60
// left: year 2000 + 20 + 3 + 1 = 2024, day of year 61, which is March 1.
Civil FromDayNumber(int64_t n) {
    const int64_t q400 = n / kDaysPer400Years;
    n %= kDaysPer400Years;
    int64_t q100 = n / kDaysPer100Years;
    // Day 146,096 divided by 36,524 gives 4, which would start the next cycle; with 3 it stays
    // December 31 of the cycle's 400th year.
    if (q100 == 4) q100 = 3;  // the last day of a 400-year cycle
    n -= q100 * kDaysPer100Years;
    const int64_t q4 = n / kDaysPer4Years;
    n %= kDaysPer4Years;
    int64_t q1 = n / 365;
    // Day 1,460 of a four-year group divided by 365 gives 4; with 3 the rest is 365, which is day
    // 366 of the leap year.
    if (q1 == 4) q1 = 3;  // the last day of a leap year
    n -= q1 * 365;
    Civil c{};
    c.year = static_cast<int>(q400 * 400 + q100 * 100 + q4 * 4 + q1 + 1);
    c.dayOfYear = static_cast<int>(n) + 1;
    const auto& table = MonthTable(c.year);
    int m = 1;
    while (n >= table[m]) ++m;
    c.month = m;
    c.day = static_cast<int>(n - table[m - 1]) + 1;
    return c;
}

bool ValidOffset(int minutes) { return minutes >= -DateTime::kMaxOffsetMinutes && minutes <= DateTime::kMaxOffsetMinutes; }

// Halves round away from zero. The range test is written as a negated "<=" so that NaN, for which
// that comparison is false, is refused too.
int64_t RoundedTicks(double value, int64_t scale, const char* what) {
    const double t = std::round(value * static_cast<double>(scale));
    // Well inside int64, so that adding two such spans cannot overflow either.
    if (!(std::fabs(t) <= 9.0e18)) throw EngineError(std::string(what) + ": value out of range");
    return static_cast<int64_t>(t);
}

// The sign stands outside the width, so -5 at width 2 becomes "-05". A number longer than width is
// written in full.
void Pad(std::string& out, int64_t v, int width) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (v < 0) out += '-';
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

}  // namespace

// Text in and out, with access to the fields of DateTime.
struct DateTimeText {
    static void Custom(const DateTime& t, std::string_view pattern, std::string& out);
    static std::optional<DateTime> Parse(std::string_view text);
    static DateTime Make(int64_t localTicks, int offset, bool utc) { return DateTime(DateTime::Unchecked{}, localTicks, offset, utc); }
};

TimeSpan TimeSpan::FromDays(double v) { return TimeSpan(RoundedTicks(v, TicksPerDay, "TimeSpan.FromDays")); }
TimeSpan TimeSpan::FromHours(double v) { return TimeSpan(RoundedTicks(v, TicksPerHour, "TimeSpan.FromHours")); }
TimeSpan TimeSpan::FromMinutes(double v) { return TimeSpan(RoundedTicks(v, TicksPerMinute, "TimeSpan.FromMinutes")); }
TimeSpan TimeSpan::FromSeconds(double v) { return TimeSpan(RoundedTicks(v, TicksPerSecond, "TimeSpan.FromSeconds")); }
TimeSpan TimeSpan::FromMilliseconds(double v) {
    return TimeSpan(RoundedTicks(v, TicksPerMillisecond, "TimeSpan.FromMilliseconds"));
}

// Minus 36.5 hours prints as "-1.12:30:00": the sign, the days if there are any, then the rest of
// the day.
std::string TimeSpan::ToString() const {
    std::string out;
    // Magnitude via unsigned so that the most negative span prints too.
    uint64_t t = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    if (ticks < 0) out += '-';
    const uint64_t days = t / TicksPerDay;
    t %= TicksPerDay;
    if (days) out += std::to_string(days) + '.';
    Pad(out, static_cast<int64_t>(t / TicksPerHour), 2);
    out += ':';
    Pad(out, static_cast<int64_t>(t / TicksPerMinute % 60), 2);
    out += ':';
    Pad(out, static_cast<int64_t>(t / TicksPerSecond % 60), 2);
    // The fraction is either left out or written with all seven digits: half a second is
    // ".5000000".
    if (const uint64_t frac = t % TicksPerSecond) {
        out += '.';
        Pad(out, static_cast<int64_t>(frac), 7);
    }
    return out;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int offsetMinutes) {
    // Year and month are tested before DaysInMonth is called, which would otherwise throw its own
    // error for a bad month and hide the full message below.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || !ValidOffset(offsetMinutes))
        throw EngineError("DateTime: no such date and time: " + std::to_string(year) + "-" + std::to_string(month) +
                          "-" + std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) +
                          ":" + std::to_string(second) + " offset " + std::to_string(offsetMinutes) + " min");
    ticks_ = DayNumber(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
    offset_ = offsetMinutes;
}

DateTime DateTime::FromTicks(int64_t localTicks, int offsetMinutes) {
    if (localTicks < 0 || localTicks > kMaxTicks) throw EngineError("DateTime: ticks out of range: " + std::to_string(localTicks));
    if (!ValidOffset(offsetMinutes)) throw EngineError("DateTime: offset out of range: " + std::to_string(offsetMinutes) + " min");
    return DateTime(Unchecked{}, localTicks, offsetMinutes, false);
}

DateTime DateTime::FromUtcTicks(int64_t utcTicks, int offsetMinutes) {
    if (!ValidOffset(offsetMinutes)) throw EngineError("DateTime: offset out of range: " + std::to_string(offsetMinutes) + " min");
    // FromTicks tests the local result, so UTC ticks slightly below zero are accepted when the
    // offset lifts them into range. The value is not marked as UTC, even with offset 0.
    return FromTicks(utcTicks + offsetMinutes * TimeSpan::TicksPerMinute, offsetMinutes);
}

DateTime DateTime::MinValue() { return DateTime(Unchecked{}, 0, 0, false); }
DateTime DateTime::MaxValue() { return DateTime(Unchecked{}, kMaxTicks, 0, false); }
DateTime DateTime::Now() { return WallClock::Now(); }

// Local 14:00 at offset 120 is 12:00 UTC. Near either end of the calendar the result can fall
// outside 0 to kMaxTicks.
int64_t DateTime::UtcTicks() const { return ticks_ - offset_ * TimeSpan::TicksPerMinute; }

// Each of these calendar getters repeats the whole conversion; code that needs several parts does
// better to keep one Civil, as Custom does.
int DateTime::Year() const { return FromDayNumber(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return FromDayNumber(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return FromDayNumber(ticks_ / TimeSpan::TicksPerDay).day; }
int DateTime::DayOfYear() const { return FromDayNumber(ticks_ / TimeSpan::TicksPerDay).dayOfYear; }
// Day zero starts at midnight and ticks are not negative, so division and remainder give the clock
// parts without any calendar work.
int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
// Going back to midnight cannot leave the valid range, so no test is needed. Offset and UTC mark
// are kept.
DateTime DateTime::Date() const { return DateTime(Unchecked{}, ticks_ - ticks_ % TimeSpan::TicksPerDay, offset_, utc_); }

bool DateTime::IsLeapYear(int year) { return Leap(year); }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw EngineError("DateTime.DaysInMonth: no month " + std::to_string(month));
    const auto& t = MonthTable(year);
    // February of a leap year: 60 - 31 = 29.
    return t[month] - t[month - 1];
}

// The bounds themselves cannot overflow, because ticks_ lies between 0 and kMaxTicks. Sums of
// exactly 0 or kMaxTicks are accepted.
DateTime DateTime::AddTicks(int64_t ticks) const {
    // Checked before adding, so that a huge span cannot wrap around.
    if (ticks > kMaxTicks - ticks_ || ticks < -ticks_)
        throw EngineError("DateTime: " + ToString("o") + " plus " + TimeSpan(ticks).ToString() +
                          " lies outside the years 1 to 9999");
    return DateTime(Unchecked{}, ticks_ + ticks, offset_, utc_);
}

DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.ticks); }
// Fractions count, so 1.5 days adds 36 hours. A day is a fixed number of ticks and the offset
// stays as it was, so no daylight saving change is applied.
DateTime DateTime::AddDays(double v) const { return AddTicks(RoundedTicks(v, TimeSpan::TicksPerDay, "DateTime.AddDays")); }
DateTime DateTime::AddHours(double v) const { return AddTicks(RoundedTicks(v, TimeSpan::TicksPerHour, "DateTime.AddHours")); }
DateTime DateTime::AddMinutes(double v) const {
    return AddTicks(RoundedTicks(v, TimeSpan::TicksPerMinute, "DateTime.AddMinutes"));
}
DateTime DateTime::AddSeconds(double v) const {
    return AddTicks(RoundedTicks(v, TimeSpan::TicksPerSecond, "DateTime.AddSeconds"));
}
DateTime DateTime::AddMilliseconds(double v) const {
    return AddTicks(RoundedTicks(v, TimeSpan::TicksPerMillisecond, "DateTime.AddMilliseconds"));
}

// One character names a standard format and anything longer is a custom pattern: "d" gives the
// whole date, "%d" just the day number.
std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    if (format.empty()) format = "G";
    if (format.size() == 1) {
        // The invariant culture's standard formats.
        std::string_view pattern;
        DateTime shown = *this;
        switch (format[0]) {
            case 'o':
            // The form with Z depends on the UTC mark, not on the offset: an unmarked value at
            // offset 0 ends in "+00:00".
            case 'O': pattern = utc_ ? "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff'Z'" : "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffzzz"; break;
            case 's': pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss"; break;
            case 'd': pattern = "MM/dd/yyyy"; break;
            case 'D': pattern = "dddd, dd MMMM yyyy"; break;
            case 'f': pattern = "dddd, dd MMMM yyyy HH:mm"; break;
            case 'F': pattern = "dddd, dd MMMM yyyy HH:mm:ss"; break;
            case 'g': pattern = "MM/dd/yyyy HH:mm"; break;
            case 'G': pattern = "MM/dd/yyyy HH:mm:ss"; break;
            case 'm':
            case 'M': pattern = "MMMM dd"; break;
            case 't': pattern = "HH:mm"; break;
            case 'T': pattern = "HH:mm:ss"; break;
            case 'y':
            case 'Y': pattern = "yyyy MMMM"; break;
            case 'r':
            case 'R':
            case 'u':
                // Both are written in UTC.
                shown = DateTime(Unchecked{}, UtcTicks(), 0, true);
                // The first hour of 0001-01-01 at offset +01:00, for example, would fall before
                // year 1 in UTC. The message uses "o", which needs no conversion and so cannot
                // come back here.
                if (shown.ticks_ < 0 || shown.ticks_ > kMaxTicks)
                    throw EngineError("DateTime.ToString: " + ToString("o") + " has no UTC form in the years 1 to 9999");
                pattern = format[0] == 'u' ? "yyyy'-'MM'-'dd HH':'mm':'ss'Z'" : "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
                break;
            default: throw EngineError("DateTime.ToString: unknown format '" + std::string(format) + "'");
        }
        DateTimeText::Custom(shown, pattern, out);
        return out;
    }
    DateTimeText::Custom(*this, format, out);
    return out;
}

// Reads the pattern in runs of one repeated character. n is how many pattern characters a step
// uses up; cases that use something other than the run must set it themselves, or the loop goes on
// from the wrong place.
void DateTimeText::Custom(const DateTime& t, std::string_view p, std::string& out) {
    const Civil c = FromDayNumber(t.ticks_ / TimeSpan::TicksPerDay);
    const int hour = t.Hour();
    for (size_t i = 0; i < p.size();) {
        const char ch = p[i];
        size_t n = 1;
        while (i + n < p.size() && p[i + n] == ch) ++n;
        switch (ch) {
            case 'y':
                // For 2005 "y" gives "5", "yy" gives "05" and longer runs give the full year,
                // padded to at least n digits.
                if (n <= 2) Pad(out, c.year % 100, static_cast<int>(n));
                else Pad(out, c.year, static_cast<int>(n));
                break;
            case 'M':
                // Three letters take the start of the name, "Sep" for September; no name is
                // shorter than that, so the copy stays inside the text. Longer runs give the full
                // name.
                if (n <= 2) Pad(out, c.month, static_cast<int>(n));
                else out += n == 3 ? std::string(kMonthNames[c.month - 1], 3) : kMonthNames[c.month - 1];
                break;
            case 'd':
                if (n <= 2) Pad(out, c.day, static_cast<int>(n));
                else out += n == 3 ? std::string(kDayNames[t.DayOfWeek()], 3) : kDayNames[t.DayOfWeek()];
                break;
            case 'H': Pad(out, hour, static_cast<int>(std::min<size_t>(n, 2))); break;
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            case 'h': Pad(out, hour % 12 == 0 ? 12 : hour % 12, static_cast<int>(std::min<size_t>(n, 2))); break;
            case 'm': Pad(out, t.Minute(), static_cast<int>(std::min<size_t>(n, 2))); break;
            case 's': Pad(out, t.Second(), static_cast<int>(std::min<size_t>(n, 2))); break;
            case 'f':
            case 'F': {
                if (n > 7) throw EngineError("DateTime.ToString: more than seven fraction digits in '" + std::string(p) + "'");
                std::string digits;
                // Padded to seven digits first, then cut on the right, so leading zeros survive:
                // 0.05 s is "0500000" and "ff" gives "05". Digits are cut off, not rounded.
                Pad(digits, t.ticks_ % TimeSpan::TicksPerSecond, 7);
                digits.resize(n);
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // An empty optional fraction takes its separator with it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': out += n == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM"); break;
            case 'z': {
                const int off = t.offset_;
                // The sign is taken from the whole offset, since -30 / 60 is 0 and would lose it.
                // An offset of -90 gives "-01:30" for "zzz".
                out += off < 0 ? '-' : '+';
                const int a = off < 0 ? -off : off;
                Pad(out, a / 60, n == 1 ? 1 : 2);
                if (n >= 3) {
                    out += ':';
                    Pad(out, a % 60, 2);
                }
                break;
            }
            case 'K':
                if (t.utc_) out += 'Z';
                else Custom(t, "zzz", out);
                // Each K is handled alone, so a repeated K writes the zone again.
                n = 1;
                break;
            case '\'':
            case '"': {
                // Text up to the next quote of the same kind is copied as it stands, so the other
                // kind may appear inside. n spans both quotes: for 'T' close is i + 2 and n is 3.
                const size_t close = p.find(ch, i + 1);
                if (close == std::string_view::npos)
                    throw EngineError("DateTime.ToString: unclosed quote in '" + std::string(p) + "'");
                out.append(p.substr(i + 1, close - i - 1));
                n = close - i + 1;
                break;
            }
            case '\\':
                if (i + 1 >= p.size()) throw EngineError("DateTime.ToString: '\\' at the end of '" + std::string(p) + "'");
                // The run length is ignored here, so two backslashes write one.
                out += p[i + 1];
                n = 2;
                break;
            case '%': n = 1; break;  // marks a one-letter custom pattern
            default: out.append(n, ch);
        }
        i += n;
    }
}

namespace {

// A read position over the text. At the end peek() gives a NUL, which makes the tests for digits
// and characters fail without a bounds check of their own. A failed eat or eatNoCase leaves i in
// place, but number() keeps the digits it has read even when there are too few.
struct Cursor {
    std::string_view s;
    size_t i = 0;
    bool done() const { return i >= s.size(); }
    char peek() const { return done() ? '\0' : s[i]; }
    bool eat(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    bool eatNoCase(std::string_view word) {
        if (s.size() - i < word.size()) return false;
        // Setting bit 0x20 turns an ASCII capital into its small letter, 0x41 into 0x61, so "am"
        // and "AM" both match.
        for (size_t k = 0; k < word.size(); ++k)
            if ((s[i + k] | 0x20) != (word[k] | 0x20)) return false;
        i += word.size();
        return true;
    }
    void spaces() {
        while (peek() == ' ' || peek() == '\t') ++i;
    }
    // minDigits..maxDigits decimal digits.
    std::optional<int> number(size_t minDigits, size_t maxDigits) {
        size_t n = 0;
        int v = 0;
        // Stops at maxDigits and leaves further digits in place, so "123:00" read as an hour gives
        // 12 and then fails at the missing colon.
        while (n < maxDigits && peek() >= '0' && peek() <= '9') {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (n < minDigits) return std::nullopt;
        return v;
    }
};

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;  // ticks, may round up to a whole second
    // Empty when the text names no zone, which differs from an explicit zero.
    std::optional<int> offset;
    bool utc = false;
};

// ".fffffff": any number of digits, rounded to the nearest tick.
bool ParseFraction(Cursor& c, Fields& f) {
    if (!c.eat('.')) return true;
    int64_t ticks = 0;
    int n = 0;
    bool roundUp = false;
    for (; c.peek() >= '0' && c.peek() <= '9'; ++c.i, ++n) {
        if (n < 7) ticks = ticks * 10 + (c.peek() - '0');
        else if (n == 7) roundUp = c.peek() >= '5';
    }
    if (n == 0) return false;
    // Shorter fractions are scaled up to ticks: ".5" gives 5, multiplied by ten six times to
    // 5,000,000.
    for (int k = n; k < 7; ++k) ticks *= 10;
    // Only the eighth digit decides the rounding. ".99999995" becomes 10,000,000 ticks, a whole
    // second, which carries over when Parse adds up the parts.
    f.fraction = ticks + (roundUp ? 1 : 0);
    return true;
}

bool ParseTime(Cursor& c, Fields& f, bool twelveHour) {
    auto h = c.number(1, 2);
    // The hour may have one digit, while minutes and seconds need two. Apart from the twelve-hour
    // check below, ranges are left to Parse.
    if (!h || !c.eat(':')) return false;
    auto m = c.number(2, 2);
    if (!m) return false;
    f.hour = *h;
    f.minute = *m;
    if (c.eat(':')) {
        auto s = c.number(2, 2);
        if (!s || !ParseFraction(c, f)) return false;
        f.second = *s;
    }
    if (twelveHour) {
        const size_t before = c.i;
        c.spaces();
        const bool am = c.eatNoCase("AM"), pm = !am && c.eatNoCase("PM");
        if (am || pm) {
            if (f.hour < 1 || f.hour > 12) return false;
            // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
            f.hour = f.hour % 12 + (pm ? 12 : 0);
        } else {
            c.i = before;
        }
    }
    return true;
}

// After a date: "T" (ISO form only) or spaces and a time, or no time at all.
bool ParseTimeAfterDate(Cursor& c, Fields& f, bool usForm) {
    // Once a T has been read a time must follow, whereas after spaces it may be missing.
    if (!usForm && (c.eat('T') || c.eat('t'))) return ParseTime(c, f, false);
    const size_t afterDate = c.i;
    c.spaces();
    if (c.peek() >= '0' && c.peek() <= '9') return ParseTime(c, f, usForm);
    c.i = afterDate;  // the spaces may lead to an offset
    return true;
}

bool ParseOffset(Cursor& c, Fields& f) {
    c.spaces();
    // Z sets the UTC mark as well; "+00:00" gives the same offset without it.
    if (c.eat('Z') || c.eat('z')) {
        f.offset = 0;
        f.utc = true;
        return true;
    }
    const char sign = c.peek();
    if (sign != '+' && sign != '-') return true;  // none: local time
    ++c.i;
    auto hh = c.number(2, 2);
    if (!hh) return false;
    int mm = 0;
    // "+02:30", "+0230" and "+02" are all accepted, but a colon must have its minutes.
    if (c.eat(':')) {
        auto m = c.number(2, 2);
        if (!m) return false;
        mm = *m;
    } else if (auto m = c.number(2, 2)) {
        mm = *m;
    }
    if (*hh > 14 || mm > 59) return false;
    const int total = *hh * 60 + mm;
    // The sign covers hours and minutes together: "-03:30" is -210.
    f.offset = sign == '-' ? -total : total;
    return true;
}

}  // namespace

std::optional<DateTime> DateTimeText::Parse(std::string_view text) {
    Cursor c{text};
    c.spaces();
    Fields f;
    const size_t start = c.i;
    auto first = c.number(1, 4);
    if (!first) return std::nullopt;
    // The digit count keeps "24-03-01" from being taken for a year. "2024/03/01" goes on to the
    // slash form and fails there, since that form needs four digits for its last part.
    if (c.i - start == 4 && c.eat('-')) {
        // yyyy-MM-dd[(T| )HH:mm[:ss[.f]]][offset]
        auto m = c.number(1, 2);
        if (!m || !c.eat('-')) return std::nullopt;
        auto d = c.number(1, 2);
        if (!d) return std::nullopt;
        f.year = *first;
        f.month = *m;
        f.day = *d;
        if (!ParseTimeAfterDate(c, f, false)) return std::nullopt;
    } else if (c.eat('/')) {
        // M/d/yyyy[ h:mm[:ss[.f]][ AM|PM]][offset]
        auto d = c.number(1, 2);
        if (!d || !c.eat('/')) return std::nullopt;
        auto y = c.number(4, 4);
        if (!y) return std::nullopt;
        f.month = *first;
        f.day = *d;
        f.year = *y;
        if (!ParseTimeAfterDate(c, f, true)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!ParseOffset(c, f)) return std::nullopt;
    c.spaces();
    // Anything left over rejects the whole text.
    if (!c.done()) return std::nullopt;

    // The month is tested before DaysInMonth, which throws on a bad one; failure has to come back
    // as an empty result for TryParse to return false.
    if (f.year < 1 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > DateTime::DaysInMonth(f.year, f.month) ||
        f.hour > 23 || f.minute > 59 || f.second > 59)
        return std::nullopt;
    // Without an offset in the text, the wall clock's present offset is used, not one looked up
    // for the parsed date.
    const int offset = f.offset ? *f.offset : WallClock::Now().OffsetMinutes();
    const int64_t ticks = DayNumber(f.year, f.month, f.day) * TimeSpan::TicksPerDay + f.hour * TimeSpan::TicksPerHour +
                          f.minute * TimeSpan::TicksPerMinute + f.second * TimeSpan::TicksPerSecond + f.fraction;
    // Reached when a fraction on the last second of 9999-12-31 rounds up to a full second, giving
    // kMaxTicks + 1.
    if (ticks > kMaxTicks) return std::nullopt;
    return Make(ticks, offset, f.utc);
}

DateTime DateTime::Parse(std::string_view text) {
    if (auto t = DateTimeText::Parse(text)) return *t;
    constexpr size_t kShown = 80;  // keeps a runaway string out of the log
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    throw EngineError("DateTime.Parse: '" + shown + "' is not a valid date and time");
}

// On failure result keeps the value it had.
bool DateTime::TryParse(std::string_view text, DateTime& result) {
    auto t = DateTimeText::Parse(text);
    if (!t) return false;
    result = *t;
    return true;
}

}  // namespace tc
