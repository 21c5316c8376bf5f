#pragma once
// Durations and local moments, counted in ticks of 100 ns. Text in and out uses
// the invariant culture only (dot, English names, month/day/year), whatever the
// process locale says.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace tc {

struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks_) : ticks(ticks_) {}
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    // Rounded to the nearest tick; NaN or a value beyond ±29 000 years throws EngineError.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }

    constexpr int64_t Ticks() const { return ticks; }
    // Components: whole days, then hours 0..23, minutes and seconds 0..59 of the
    // rest; all negative for a negative span.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks + o.ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks - o.ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan& operator+=(TimeSpan o) { ticks += o.ticks; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan o) { ticks -= o.ticks; return *this; }
    constexpr TimeSpan Duration() const { return TimeSpan(ticks < 0 ? -ticks : ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
};

// A local date and time together with its offset from UTC, like a moment read from
// a phone's clock. The calendar fields (Year, Hour, ...) are the local ones;
// ordering, equality and subtraction are those of the instants, so moments written
// in different offsets compare correctly. Arithmetic keeps the offset.
class DateTime {
public:
    static constexpr int kMaxOffsetMinutes = 14 * 60;

    // 0001-01-01T00:00:00+00:00.
    constexpr DateTime() = default;
    // Throws EngineError for a date that does not exist or an offset beyond ±14:00.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int offsetMinutes = 0);
    // localTicks: 100 ns ticks since 0001-01-01 00:00 local time.
    static DateTime FromTicks(int64_t localTicks, int offsetMinutes);
    static DateTime FromUtcTicks(int64_t utcTicks, int offsetMinutes);
    static DateTime MinValue();
    static DateTime MaxValue();
    // The wall clock's moment (host or simulated).
    static DateTime Now();

    int64_t Ticks() const { return ticks_; }
    int64_t UtcTicks() const;
    int OffsetMinutes() const { return offset_; }
    TimeSpan Offset() const { return TimeSpan(offset_ * TimeSpan::TicksPerMinute); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int DayOfYear() const;  // 1 ..
    TimeSpan TimeOfDay() const;
    DateTime Date() const;  // local midnight, same offset
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Results outside years 1 to 9999 throw EngineError. Fractions round to the
    // nearest tick.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(UtcTicks() - other.UtcTicks()); }

    std::strong_ordering operator<=>(const DateTime& o) const { return UtcTicks() <=> o.UtcTicks(); }
    bool operator==(const DateTime& o) const { return UtcTicks() == o.UtcTicks(); }
    // Same local time, offset and offset text: what ToString would show.
    bool SameText(const DateTime& o) const { return ticks_ == o.ticks_ && offset_ == o.offset_ && utc_ == o.utc_; }

    // "o": round trip, "2026-12-23T04:50:31.1234567+01:00" ("Z" instead of the
    // offset when the moment was parsed with "Z"). Also the other invariant
    // standard formats (d D f F g G M o r s t T u Y) and custom patterns (yyyy MM dd
    // HH hh mm ss fffffff FFFFFFF tt zzz K, quoted literals, '\' escapes; a lone
    // letter is a standard format, "%K" makes it custom). An unknown standard
    // letter throws EngineError.
    std::string ToString(std::string_view format = "o") const;

    // Accepts the "o" form, also with "Z", with fewer (or more) fraction digits or
    // none, with a space instead of "T", "±hhmm" or "±hh" offsets, a bare date, and
    // "M/d/yyyy h:mm:ss tt" (AM/PM optional). Text without an offset is local time:
    // it takes the wall clock's current offset. Throws EngineError naming the text.
    static DateTime Parse(std::string_view text);
    static bool TryParse(std::string_view text, DateTime& result);

private:
    struct Unchecked {};
    DateTime(Unchecked, int64_t localTicks, int offsetMinutes, bool utc)
        : ticks_(localTicks), offset_(offsetMinutes), utc_(utc) {}
    friend struct DateTimeText;

    int64_t ticks_ = 0;
    int offset_ = 0;
    bool utc_ = false;  // keeps the "Z" of parsed text
};

}  // namespace tc

// Use:
//   std::string stamp = tc::DateTime::Now().AddHours(24).ToString("o");
//   if (tc::DateTime::Parse(stamp) < tc::DateTime::Now()) { /* due */ }
// Pitfall: a moment keeps the offset it was made with, also across a daylight-saving
// change; compare instants, not calendar fields, when deciding what is due.
