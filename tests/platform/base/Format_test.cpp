/*
 * Pins down the text that FormatNumber and FormatInt give for zero-padded, fixed-point and general
 * patterns. Tables pair a value and pattern with the exact string expected, and further tests
 * cover float input, non-finite values, rejected patterns and a foreign global locale. Rounding
 * works on the decimal digits a value shows as, which decides many of the expected strings.
 */
#include "platform/base/Format.h"

#include "platform/base/EngineError.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <locale>

namespace tc {
namespace {

struct DoubleCase {
    double v;
    const char* pattern;
    const char* expected;
};

TEST(FormatNumberTest, PatternsRoundHalvesAwayFromZero) {
    // Some rows catch common shortcuts: 0.49999999999999994 + 0.5 rounds to 1.0 in double, so
    // adding a half and truncating would give 1, not 0. Likewise 1.005 is stored slightly below
    // its digits, yet must give 1.01.
    const DoubleCase cases[] = {
        {7.0, "00", "07"},
        {7.5, "00", "08"},
        {8.5, "00", "09"},  // not to even
        {-7.5, "00", "-08"},
        {-3.2, "00", "-03"},
        {-0.4, "00", "00"},  // rounds to zero: no sign
        {-0.0, "0", "0"},
        {0.49999999999999994, "0", "0"},
        {0.5, "0", "1"},
        {2.5, "0", "3"},
        {123.4, "00", "123"},
        {99.5, "00", "100"},
        {5, "000", "005"},
        {1234.5, "000", "1235"},
        {9.96, "0.0", "10.0"},
        {0.001, "0.00", "0.00"},
        {-0.001, "0.00", "0.00"},
        {12.3456, "0.00", "12.35"},
        {0.5, "00.0", "00.5"},
        {2.675, "F2", "2.68"},  // the digits shown, not the binary value below them
        {1.005, "F2", "1.01"},
        {0.125, "F2", "0.13"},
        {0.05, "F1", "0.1"},
        {-1.25, "F1", "-1.3"},
        {3.5, "F0", "4"},
        {3.14159, "F", "3.14"},
        {0.0, "F2", "0.00"},
        {1234567.891, "F2", "1234567.89"},
        {1e20, "F0", "100000000000000000000"},
        {1.0 / 3, "0.000", "0.333"},
        {0.0009, "F3", "0.001"},
        {0.0004, "F3", "0.000"},
        {999.9996, "F3", "1000.000"},
        {1.5e-10, "F2", "0.00"},
        {0.1, "", "0.1"},
        {-2.5, "G", "-2.5"},
        {123.0, "G", "123"},
        {1e20, "G", "1E+20"},
        {0.0001, "G", "0.0001"},
        {0.00001, "G", "1E-05"},
        {-1.5e-7, "G", "-1.5E-07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.v, c.pattern), c.expected) << c.v << " with '" << c.pattern << "'";
}

TEST(FormatNumberTest, FloatRoundsOnItsOwnDigits) {
    // Widened to double, 2.675f is 2.67499995...; shown as a float it is 2.675.
    EXPECT_EQ(FormatNumber(2.675f, "F2"), "2.68");
    // Going through double digits would show 0.10000000149011612 here.
    EXPECT_EQ(FormatNumber(0.1f, ""), "0.1");
    EXPECT_EQ(FormatNumber(42.5f, "00"), "43");
    EXPECT_EQ(FormatNumber(7, "00"), "07");  // an int goes the exact integer way
}

// The pattern has no effect on these: no padding and no decimals.
TEST(FormatNumberTest, NonFiniteValues) {
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "00"), "NaN");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), "F2"), "Infinity");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity(), "0"), "-Infinity");
}

// Padding counts digits without the sign, so -5 with D2 is -05. LLONG_MIN has no positive
// counterpart in long long, so negating it first would overflow; LLONG_MAX has 19 digits, so D20
// adds one zero.
TEST(FormatIntTest, Patterns) {
    struct {
        long long v;
        const char* pattern;
        const char* expected;
    } const cases[] = {
        {5, "D2", "05"},
        {0, "D2", "00"},
        {123, "D2", "123"},
        {-5, "D2", "-05"},
        {7, "D3", "007"},
        {7, "D", "7"},
        {-7, "d1", "-7"},
        {7, "00", "07"},
        {-12, "000", "-012"},
        {42, "F2", "42.00"},
        {-3, "0.0", "-3.0"},
        {1000, "", "1000"},
        {LLONG_MIN, "D", "-9223372036854775808"},
        {LLONG_MAX, "D20", "09223372036854775807"},
        {9007199254740993LL, "0", "9007199254740993"},  // past double precision
    };
    for (const auto& c : cases) EXPECT_EQ(FormatInt(c.v, c.pattern), c.expected) << c.v << " with '" << c.pattern << "'";
}

TEST(FormatNumberTest, UnsupportedPatternsThrowNamingThePattern) {
    for (const char* p : {"#.##", "X", "0.", ".0", "0,0", "F-1", "F2x", "D2 ", "00a", "F100"}) {
        try {
            FormatNumber(1.5, p);
            ADD_FAILURE() << "no error for '" << p << "'";
        } catch (const EngineError& e) {
            // The quotes are part of the search, so a pattern such as 'D2 ' must be named with its
            // trailing space.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + p + "'"), std::string::npos) << e.what();
        }
    }
    // D patterns belong to integers: a double is refused even when its value is whole.
    EXPECT_THROW(FormatNumber(2.0, "D2"), EngineError);
    EXPECT_THROW(FormatInt(2, "N2"), EngineError);
}

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // A byte of value 3, meaning groups of three: a stream using this facet would write 1234567 as
    // 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(FormatNumberTest, IgnoresTheGlobalLocale) {
    // The locale owns the new facet and deletes it with its last copy.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string fixed = FormatNumber(1234.5, "F1");
    const std::string general = FormatNumber(0.25, "");
    const std::string integer = FormatInt(1234567, "D2");
    // Restored before the checks, so neither their messages nor later tests run under the comma
    // locale.
    std::locale::global(before);
    EXPECT_EQ(fixed, "1234.5");
    EXPECT_EQ(general, "0.25");
    EXPECT_EQ(integer, "1234567");
}

}  // namespace
}  // namespace tc
