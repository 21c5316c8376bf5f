/*
 * Polls available memory at intervals and reports each drop below the threshold once, with low_
 * carrying the state from one reading to the next.
 */
#include "platform/backend/sdl/MemoryWatch.h"

#include <cctype>

#include "platform/services/DeviceBridge.h"

namespace tc {

std::optional<double> MemoryWatch::AvailableMB(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, 13) != "MemAvailable:") continue;
        size_t d = line.find_first_of("0123456789");
        if (d == std::string_view::npos) return std::nullopt;
        double kb = 0;
        for (; d < line.size() && std::isdigit(static_cast<unsigned char>(line[d])); ++d) kb = kb * 10 + (line[d] - '0');
        return kb / 1024;
    }
    return std::nullopt;
}

bool MemoryWatch::Poll(double now) {
    if (next_ && now < *next_) return false;
    // Set before the reading, so a failed one also waits out the full period.
    next_ = now + kPeriodSeconds;
    const auto text = DeviceBridge::ReadMemoryInfo();
    const auto mb = text ? AvailableMB(*text) : std::nullopt;
    // A failed reading leaves low_ as it was, so it cannot cause a repeated notice.
    if (!mb) return false;
    const bool low = *mb < threshold_;
    const bool due = low && !low_;
    low_ = low;
    return due;
}

}  // namespace tc
