#pragma once
// The wall clock the game reads: local date and time with its UTC offset. On the
// desktop it is the host's; in headless runs and tests it is simulated and moves
// only when told to, so that daily rewards and countdowns can be scripted. The
// simulated clock belongs to the running engine (a service of it): a fresh engine
// reads the host until told otherwise, and without an engine Now() is the host's.
#include "platform/core/DateTime.h"

namespace tc::WallClock {

DateTime Now();

// Host: the system's local time (sub-microsecond precision) and its current offset.
// This is the mode at start.
void UseHost();
// Simulated: starts at `start`, keeps its offset, moves only by Advance and Set.
// Needs a running engine (EngineError without).
void UseSimulated(DateTime start);
// Moves the simulated clock by real seconds (negative goes back). Fractions of a
// tick are carried, so frame-sized steps add up without drift. Throws EngineError
// in host mode, for a value that is not finite, or past the year 9999.
void Advance(double seconds);
// Puts the simulated clock at `moment`. Throws EngineError in host mode.
void Set(DateTime moment);
bool simulated();

}  // namespace tc::WallClock

// Use (headless runner):
//   tc::WallClock::UseSimulated(tc::DateTime::Parse(clockOption));
//   every frame: tc::WallClock::Advance(realDeltaSeconds);
//   script "clock +H": tc::WallClock::Advance(H * 3600);
