#pragma once
// Numbers as text with the invariant culture (a dot before the decimals, no digit
// grouping), whatever the process locale says.
//
// Patterns:
//   "0", "00", "000", ...  at least that many integer digits, no decimals
//   "0.0", "00.00", ...    the same with a fixed number of decimals
//   "F0", "F1", "F2", ...  fixed decimals ("F" alone: two)
//   "D2", "D3", ...        integers only: at least that many digits ("D": no padding)
//   "" or "G"              the shortest text that reads back as the same value
// Rounding goes to the nearest, halves away from zero, on the decimal digits the
// value shows (so 2.675 with "F2" gives "2.68"). A negative value keeps its sign
// unless it rounds to zero. An unknown pattern throws EngineError.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace tc {

std::string FormatNumber(double v, std::string_view pattern);
// Rounds on the float's own shortest digits, not on its widened double.
std::string FormatNumber(float v, std::string_view pattern);
std::string FormatInt(long long v, std::string_view pattern);

// Any integer that fits a long long; keeps FormatNumber(int) from being ambiguous.
template <std::integral T>
    requires(!std::same_as<T, bool> && (std::is_signed_v<T> || sizeof(T) < sizeof(long long)))
std::string FormatNumber(T v, std::string_view pattern) {
    return FormatInt(static_cast<long long>(v), pattern);
}

}  // namespace tc

// Use:
//   label.text = tc::FormatNumber(percent, "00");                 // "07"
//   timer.text = tc::FormatInt(h, "D2") + ":" + tc::FormatInt(m, "D2");
// Pitfall: "D2" with a double throws, as the value would have to be rounded first.
