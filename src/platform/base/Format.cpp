/*
 * Formats numbers by working on their decimal digits instead of on binary arithmetic. A value
 * becomes a Decimal and the pattern text a Pattern; then Fixed writes a set number of decimals,
 * after Round has cut the digits, or General picks plain or scientific form. Floats and integers
 * differ in how their Decimal is made and in which patterns they accept, and share the rest.
 */
#include "platform/base/Format.h"

#include "platform/base/EngineError.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace tc {
namespace {

// |value| = 0.d1 d2 d3 ... × 10^point, digits without leading or trailing zeros
// (empty for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    // Place of the decimal point, counted from the first digit: 12.5 is digits 125 with point 2,
    // and 0.05 is digit 5 with point -1.
    int point = 0;
};

template <class Float>
Decimal FromFloat(Float v) {
    Decimal d;
    d.negative = std::signbit(v);
    char buf[64];
    // Shortest digits that read back as the same value: what a person sees.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    // Needs a finite value: NaN and infinity have no exponent part, so FormatFloat returns before
    // calling this for them.
    const size_t e = s.find('e');
    int exponent = 0;
    // from_chars reads a minus sign but refuses a plus, so the plus is skipped: 1.25e+01 gives
    // exponent 1 and so point 2.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    for (char c : s.substr(0, e))
        if (c != '.') d.digits += c;
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
    return d;
}

Decimal FromInt(long long v) {
    Decimal d;
    d.negative = v < 0;
    // Negated as unsigned, because the smallest long long has no positive counterpart in its own
    // type.
    const unsigned long long mag = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    d.digits = mag == 0 ? "" : std::to_string(mag);
    // Taken before the trailing zeros go, so 1200 becomes digits 12 with point 4.
    d.point = static_cast<int>(d.digits.size());
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps `decimals` digits after the point, halves away from zero.
void Round(Decimal& d, int decimals) {
    // Number of leading digits that survive: 2.675 has point 1, so two decimals keep 3 of its 4
    // digits.
    const long keep = static_cast<long>(d.point) + decimals;
    if (keep >= static_cast<long>(d.digits.size())) return;
    // The value is below a tenth of the last kept place, so it rounds to zero: 0.004 to one
    // decimal has point -2 and keep -1. With keep 0 the first digit still decides, so 0.05 becomes
    // 0.1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        long i = keep - 1;
        // A 9 that takes the carry turns into a trailing zero, which is not stored: 2.96 to one
        // decimal goes from 29 to 2 and then to 3, printed as 3.0.
        for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i) d.digits.pop_back();
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits = "1";  // 9.99 -> 10.0: one more integer digit
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

std::string Fixed(Decimal d, int minIntegerDigits, int decimals) {
    Round(d, decimals);
    std::string integer, fraction;
    const int n = static_cast<int>(d.digits.size());
    for (int i = 0; i < d.point; ++i) integer += i < n ? d.digits[static_cast<size_t>(i)] : '0';
    // A negative index is a zero between the point and the first digit: 0.05 has point -1, so
    // index -1 gives 0 and index 0 gives 5.
    for (int i = d.point; i < d.point + decimals; ++i) fraction += i >= 0 && i < n ? d.digits[static_cast<size_t>(i)] : '0';
    if (static_cast<int>(integer.size()) < minIntegerDigits) integer.insert(0, minIntegerDigits - integer.size(), '0');
    std::string out;
    // Tested after rounding, so -0.004 with two decimals prints 0.00 without a sign.
    if (d.negative && !d.digits.empty()) out += '-';
    out += integer;
    if (decimals > 0) out += '.' + fraction;
    return out;
}

// Plain digits from 1e-4 up to 1e15, scientific ("1.5E+20") outside.
std::string General(const Decimal& d) {
    if (d.digits.empty()) return "0";
    const int exponent = d.point - 1;
    // Asks for exactly the decimals the digits need, so Round drops nothing: 12.5 has 3 digits and
    // point 2, hence one decimal; 1200 has 2 digits and point 4, hence none.
    if (exponent >= -4 && exponent < 15) return Fixed(d, 1, std::max(0, static_cast<int>(d.digits.size()) - d.point));
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const std::string e = std::to_string(std::abs(exponent));
    out += (e.size() < 2 ? "0" : "") + e;
    return out;
}

struct Pattern {
    enum Kind { Zeros, F, D, G } kind = G;
    int integerDigits = 1;
    int decimals = 0;
};

constexpr int kMaxDigits = 99;

// Reads the count after F or D. Trailing text, overflow or a count above 99 gives nullopt, which
// Parse turns into an EngineError, so F2x and F100 are refused.
std::optional<int> Count(std::string_view digits, int fallback) {
    if (digits.empty()) return fallback;
    int n = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || n < 0 || n > kMaxDigits) return std::nullopt;
    return n;
}

Pattern Parse(std::string_view p, const char* fn) {
    auto bad = [&]() -> Pattern {
        throw EngineError(std::string(fn) + ": unsupported number pattern '" + std::string(p) + "'");
    };
    if (p.empty() || p == "G" || p == "g") return {};
    const char c = p[0];
    if (c == 'F' || c == 'f' || c == 'D' || c == 'd') {
        const bool fixed = c == 'F' || c == 'f';
        auto n = Count(p.substr(1), fixed ? 2 : 1);
        if (!n) return bad();
        return fixed ? Pattern{Pattern::F, 1, *n} : Pattern{Pattern::D, *n, 0};
    }
    const size_t dot = p.find('.');
    const std::string_view whole = p.substr(0, dot);
    const std::string_view frac = dot == std::string_view::npos ? std::string_view{} : p.substr(dot + 1);
    // True for an empty string as well, so the condition below tests separately for a missing
    // integer part (".0") and for a dot with nothing after it ("0.").
    auto zeros = [](std::string_view s) { return s.find_first_not_of('0') == std::string_view::npos; };
    if (whole.empty() || !zeros(whole) || !zeros(frac) || (dot != std::string_view::npos && frac.empty()) ||
        whole.size() > kMaxDigits || frac.size() > kMaxDigits)
        return bad();
    return {Pattern::Zeros, static_cast<int>(whole.size()), static_cast<int>(frac.size())};
}

template <class Float>
std::string FormatFloat(Float v, std::string_view pattern) {
    const Pattern p = Parse(pattern, "FormatNumber");
    if (p.kind == Pattern::D) throw EngineError("FormatNumber: pattern '" + std::string(pattern) + "' needs an integer; use FormatInt");
    // The pattern has been checked by now, so a bad one throws even for NaN. NaN and the
    // infinities ignore digit counts.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    const Decimal d = FromFloat(v);
    if (p.kind == Pattern::G) return General(d);
    return Fixed(d, p.integerDigits, p.decimals);
}

}  // namespace

std::string FormatNumber(double v, std::string_view pattern) { return FormatFloat(v, pattern); }
std::string FormatNumber(float v, std::string_view pattern) { return FormatFloat(v, pattern); }

std::string FormatInt(long long v, std::string_view pattern) {
    const Pattern p = Parse(pattern, "FormatInt");
    const Decimal d = FromInt(v);
    switch (p.kind) {
        // Skips General, so an integer is never written in scientific form: 10^18 prints all 19
        // digits.
        case Pattern::G: return Fixed(d, 1, 0);
        case Pattern::D: return Fixed(d, p.integerDigits, 0);
        default: return Fixed(d, p.integerDigits, p.decimals);
    }
}

}  // namespace tc
