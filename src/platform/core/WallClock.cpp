#include "platform/core/WallClock.h"

#include "platform/core/Engine.h"
#include "platform/base/EngineError.h"

#include <cmath>
#include <ctime>
#include <mutex>

namespace tc::WallClock {
namespace {

// 1970-01-01 in ticks since 0001-01-01.
constexpr int64_t kUnixEpochTicks = 719'162 * TimeSpan::TicksPerDay;

// The running engine's clock; an engine without one reads the host.
struct State {
    std::mutex mu;
    bool simulated = false;
    DateTime moment;
    double carryTicks = 0;  // within half a tick either way, not yet applied
};

State* Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindService<State>() : nullptr;
}
// Simulated time needs an engine to keep it (EngineError without one).
State& Made() { return Engine::Current().Service<State>(); }

DateTime HostNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const time_t sec = ts.tv_sec;
    tm local{};
    // The offset of this very second, so a daylight-saving change shows at once.
    const long gmtoff = localtime_r(&sec, &local) ? local.tm_gmtoff : 0;
    const int64_t utc = kUnixEpochTicks + static_cast<int64_t>(sec) * TimeSpan::TicksPerSecond + ts.tv_nsec / 100;
    return DateTime::FromTicks(utc + gmtoff * TimeSpan::TicksPerSecond, static_cast<int>(gmtoff / 60));
}

}  // namespace

DateTime Now() {
    if (State* s = Find()) {
        std::lock_guard lock(s->mu);
        if (s->simulated) return s->moment;
    }
    return HostNow();
}

void UseHost() {
    State* s = Find();
    if (!s) return;  // no engine, or one that never left the host clock
    std::lock_guard lock(s->mu);
    s->simulated = false;
}

void UseSimulated(DateTime start) {
    State& s = Made();
    std::lock_guard lock(s.mu);
    s.simulated = true;
    s.moment = start;
    s.carryTicks = 0;
}

void Advance(double seconds) {
    State* found = Find();
    if (!found) throw EngineError("WallClock.Advance: the host clock cannot be moved; call UseSimulated first");
    State& s = *found;
    std::lock_guard lock(s.mu);
    if (!s.simulated) throw EngineError("WallClock.Advance: the host clock cannot be moved; call UseSimulated first");
    if (!std::isfinite(seconds)) throw EngineError("WallClock.Advance: " + std::to_string(seconds) + " seconds");
    const double exact = seconds * TimeSpan::TicksPerSecond + s.carryTicks;
    if (std::fabs(exact) > 9.0e18) throw EngineError("WallClock.Advance: " + std::to_string(seconds) + " seconds is out of range");
    // Nearest tick, the residue (either sign) carried to the next call.
    const double whole = std::round(exact);
    s.moment = s.moment.AddTicks(static_cast<int64_t>(whole));  // throws before anything changes
    s.carryTicks = exact - whole;
}

void Set(DateTime moment) {
    State* found = Find();
    if (!found) throw EngineError("WallClock.Set: the host clock cannot be set; call UseSimulated first");
    State& s = *found;
    std::lock_guard lock(s.mu);
    if (!s.simulated) throw EngineError("WallClock.Set: the host clock cannot be set; call UseSimulated first");
    s.moment = moment;
    s.carryTicks = 0;
}

bool simulated() {
    State* s = Find();
    if (!s) return false;
    std::lock_guard lock(s->mu);
    return s->simulated;
}

}  // namespace tc::WallClock
