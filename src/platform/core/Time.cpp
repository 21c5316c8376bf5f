/*
 * Forwards clock reads to the current engine and gives fixed values where none runs, so trace
 * events can still be stamped outside an engine.
 */
#include "platform/core/Time.h"
#include "platform/core/Engine.h"

namespace tc {

float Time::deltaTime() { auto* e = Engine::CurrentOrNull(); return e ? e->deltaTime() : 0.0f; }
float Time::unscaledDeltaTime() { auto* e = Engine::CurrentOrNull(); return e ? e->unscaledDeltaTime() : 0.0f; }
double Time::time() { auto* e = Engine::CurrentOrNull(); return e ? e->time() : 0.0; }
double Time::unscaledTime() { auto* e = Engine::CurrentOrNull(); return e ? e->unscaledTime() : 0.0; }
double Time::realtimeSinceStartup() { return unscaledTime(); }
// Falls back to 1, since 0 would read as paused.
float Time::timeScale() { auto* e = Engine::CurrentOrNull(); return e ? e->timeScale() : 1.0f; }
// Unlike the reads, this has no fallback: it needs a running engine.
void Time::set_timeScale(float s) { Engine::Current().set_timeScale(s); }
long long Time::frameCount() { auto* e = Engine::CurrentOrNull(); return e ? e->frameCount() : 0; }

}  // namespace tc
