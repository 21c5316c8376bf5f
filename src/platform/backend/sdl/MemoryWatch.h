#pragma once
// The desktop's low-memory notice: the system's available memory, read every few
// seconds from the memory-information file (DeviceBridge: the line "MemAvailable",
// in kB), falls below a threshold. It fires once on the way down and again only
// after memory has come back above it. Phones send such a notice themselves
// (SDL_APP_LOWMEMORY). Internal to the SDL backend.
//
//   MemoryWatch watch(200);
//   if (watch.Poll(hostSeconds)) engine.NotifyLowMemory();
#include <optional>
#include <string_view>

namespace tc {

class MemoryWatch {
public:
    static constexpr double kPeriodSeconds = 5;  // host seconds between readings

    explicit MemoryWatch(double thresholdMB) : threshold_(thresholdMB) {}
    // True when the notice is due now. now: host seconds, any origin.
    bool Poll(double now);
    // Available memory in MB from such a file's text; nullopt without the line.
    static std::optional<double> AvailableMB(std::string_view memInfo);

private:
    double threshold_;
    std::optional<double> next_;  // host time of the next reading
    bool low_ = false;
};

}  // namespace tc
