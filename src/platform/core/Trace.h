#pragma once
// The trace: JSON Lines, one event per line with t (scaled s), rt (real s), f (frame)
// and ev. Owned by the engine core together with the log; safe to write from any
// thread (queued and written in order on the main thread).
#include "platform/base/Json.h"
#include <filesystem>
#include <string>
#include <vector>

namespace tc {

class Trace {
public:
    static void Event(std::string ev, nlohmann::json fields = nlohmann::json::object());
    static void Open(const std::filesystem::path& file);
    static void Close();
    static void Pump();

    // Capture for tests (every delivered event, full line as JSON).
    static const std::vector<nlohmann::json>& Captured();
    static void ClearCaptured();
    static std::vector<nlohmann::json> EventsOf(std::string_view ev);

    // A command-written event carries the frame about to run; the runner sets it.
    static void SetFrameOverride(long long frame);
    static void ClearFrameOverride();
    static void BindMainThread();
    // Off in long runs so memory stays flat; on by default for tests.
    static void SetCapture(bool on);
};

}  // namespace tc
