/*
 * Pins down the behaviour of the big integer that the game's amounts are made of, from parsing and
 * arithmetic to logarithms and conversion. Small cases have results that can be worked out by hand
 * or taken from built-in integers, and large ones go past 64 bits or past the range of a double.
 * Much of it concerns edges where a result is defined and not left to chance: division by zero,
 * logarithms of zero and below, and conversions that do not fit. The tests share no state, so each
 * can be run alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "core/BigNum.h"

namespace tenfold {
namespace {

// For texts known to be valid only: the result of parse is dereferenced without a check.
BigNum big(const std::string& text) {
    return *BigNum::parse(text);
}

// Parsing also brings a number to one form: -0 becomes 0 and 007 becomes 7. Spaces, a plus sign, a
// point or a hex prefix are refused as a whole, with no partial result.
TEST(BigNumParse, AcceptsOnlyOptionalMinusAndDigits) {
    struct Case {
        const char* text;
        const char* parsed;  // nullptr: rejected
    };
    const Case cases[] = {
        {"0", "0"},           {"12345", "12345"},
        {"-12345", "-12345"}, {"-0", "0"},
        {"007", "7"},         {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"", nullptr},        {"-", nullptr},
        {"+5", nullptr},      {" 5", nullptr},
        {"5 ", nullptr},      {"1 000", nullptr},
        {"--5", nullptr},     {"5-", nullptr},
        {"abc", nullptr},     {"12a", nullptr},
        {"1.5", nullptr},     {"0x10", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<BigNum> parsed = BigNum::parse(c.text);
        if (c.parsed) {
            ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
            EXPECT_EQ(parsed->toString(), c.parsed) << '"' << c.text << '"';
        } else {
            EXPECT_FALSE(parsed.has_value()) << '"' << c.text << '"';
        }
    }
}

// The quotient drops its fraction and the remainder takes the sign of the dividend, as with
// built-in integers: -7 / 2 is -3 with remainder -1, since 2 * -3 - 1 = -7.
TEST(BigNumArithmetic, DivisionTruncatesTowardZeroAndRemainderFollowsTheDividend) {
    struct Case {
        std::int64_t a, b, quotient, remainder;
    };
    const Case cases[] = {
        {7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {6, 3, 2, 0}, {1, 5, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
        EXPECT_EQ(BigNum(c.a) / BigNum(c.b), c.quotient);
        EXPECT_EQ(BigNum(c.a) % BigNum(c.b), c.remainder);
        // The same division with a built-in right operand, and below with the compound form, since
        // each may take a path of its own.
        EXPECT_EQ(BigNum(c.a) / c.b, c.quotient);
        EXPECT_EQ(BigNum(c.a) % c.b, c.remainder);
        BigNum q = c.a;
        q /= c.b;
        EXPECT_EQ(q, c.quotient);
    }
    // Big operands truncate the same way.
    EXPECT_EQ(-pow(BigNum(10), 40) / 3, -big("3333333333333333333333333333333333333333"));
}

// Quotient 0 with the dividend as remainder keeps the rule a = (a / b) * b + a % b true for b = 0:
// 0 * 0 + 42 = 42.
TEST(BigNumArithmetic, DivisionByZeroGivesZeroAndKeepsTheRemainder) {
    EXPECT_EQ(BigNum(42) / BigNum(0), 0);
    EXPECT_EQ(BigNum(42) % BigNum(0), 42);
    EXPECT_EQ(BigNum(-42) / 0, 0);
    BigNum v = 9;
    v /= 0;
    EXPECT_EQ(v, 0);
}

TEST(BigNumArithmetic, MixesWithBuiltInIntegersOfEverySignAndWidth) {
    const BigNum eight = 8;
    EXPECT_EQ(eight + 5, 13);
    EXPECT_EQ(eight - 10, -2);
    EXPECT_EQ(5 - eight, -3);
    EXPECT_EQ(3 + eight, 11);
    EXPECT_EQ(eight * -3, -24);
    EXPECT_EQ(-3 * eight, -24);
    EXPECT_EQ(eight + (-10), -2);
    EXPECT_EQ(eight - (-10), 18);
    EXPECT_EQ(-eight, -8);
    EXPECT_EQ(-BigNum(8) + 1, -7);

    // The magnitude of this value, 2^63, does not fit a signed 64-bit integer, so code that simply
    // negated it would overflow.
    const std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ((BigNum(0) - int64Min).toString(), "9223372036854775808");
    EXPECT_EQ((BigNum(0) + int64Min).toString(), "-9223372036854775808");
    EXPECT_EQ((BigNum(1) * int64Min).toString(), "-9223372036854775808");
    // Lies above the signed range, so it would turn into -1 if it were passed on as a signed
    // value.
    const std::uint64_t uint64Max = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(BigNum(uint64Max).toString(), "18446744073709551615");
    EXPECT_EQ((BigNum(1) + uint64Max).toString(), "18446744073709551616");
    // An 8-bit integer has to be taken as a number, not as a character.
    EXPECT_EQ(BigNum(std::uint8_t{200}), 200);

    EXPECT_TRUE(eight > 7);
    EXPECT_TRUE(7 < eight);
    EXPECT_TRUE(eight == 8u);
    EXPECT_TRUE(eight != BigNum(9));
    EXPECT_TRUE(-pow(BigNum(10), 30) < int64Min);
}

// Both operands here are often temporaries. If an operator reuses the storage of one of them,
// subtraction, division and remainder must still take left and right in order: (100 - 7) - (7 -
// 100) is 93 + 93 = 186.
TEST(BigNumArithmetic, ChainedTemporariesKeepOperandOrder) {
    const BigNum a = 100, b = 7;
    EXPECT_EQ((a - b) - (b - a), 186);
    EXPECT_EQ((a * 2) / (b + 3), 20);
    EXPECT_EQ((a + 1) % (b * 1), 3);
    EXPECT_EQ(a - (b + 1), 92);
    EXPECT_EQ(BigNum(3) - BigNum(5), -2);
    EXPECT_EQ(5 - BigNum(8), -3);
    EXPECT_EQ(5 - (a + 0), -95);
    EXPECT_EQ(2 * (a + 1) + 1, 203);
    EXPECT_EQ((a + 1) % 7, 3);
    EXPECT_EQ((a + 0) ^ 1, 101);
}

// Filling the vector without reserving space makes it move or copy its elements as it grows. The
// powers of 3 with alternating sign must then still equal the powers of -3.
TEST(BigNumArithmetic, MovedValuesKeepTheirNumbersAndSourcesStayUsable) {
    std::vector<BigNum> values;
    for (int i = 0; i < 100; ++i)
        values.push_back(pow(BigNum(3), static_cast<unsigned long>(i)) * (i % 2 ? -1 : 1));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(values[i], pow(BigNum(-3), static_cast<unsigned long>(i)));
    BigNum source = values[50];
    BigNum target = std::move(source);
    EXPECT_EQ(target, values[50]);
    // The moved-from number is given a new value before it is read again. Its value between the
    // move and this line is not relied on.
    source = 7;
    EXPECT_EQ(source + target, values[50] + 7);
    target = std::move(source);
    EXPECT_EQ(target, 7);
}

// Any base to the power 0 gives 1, zero included. In the last check 160^10 / 10^20 is 1.6^10,
// about 109.95, which is cut to 109, and 100 more makes 209.
TEST(BigNumArithmetic, PowerWithIntegerExponent) {
    EXPECT_EQ(pow(BigNum(160), 0), 1);
    EXPECT_EQ(pow(BigNum(0), 0), 1);
    EXPECT_EQ(pow(BigNum(-2), 3), -8);
    EXPECT_EQ(pow(BigNum(10), 25).toString(), std::string("1").append(25, '0'));
    // A built-in base gives the same powers.
    EXPECT_EQ(pow(10, 25), pow(BigNum(10), 25));
    EXPECT_EQ(pow(-3, 5), -243);
    EXPECT_EQ(pow(-3, 4), 81);
    EXPECT_EQ(pow(std::numeric_limits<std::int64_t>::min(), 1).toInt64(),
              std::numeric_limits<std::int64_t>::min());
    // 2^63 fits only the unsigned type. Its square has to be 2^126, so neither the base nor the
    // result may be held in 64 bits.
    EXPECT_EQ(pow(std::uint64_t{1} << 63, 2), pow(BigNum(2), 126));
    EXPECT_EQ(pow(0, 0), 1);
    // The offline enemy HP of level 11: 160^10 / 10^20 + 10 * 10.
    EXPECT_EQ(pow(BigNum(160), 10) / pow(BigNum(10), 20) + 100, 209);
}

// Built-in 64-bit integers give the expected values. A negative number counts as having endless
// leading ones: -1 ^ 5 clears bits 0 and 2 of all ones and gives -6.
TEST(BigNumBits, ExclusiveOrActsOnTheSignExtendedTwosComplement) {
    const std::int64_t pairs[][2] = {
        {-1, 5}, {-8, 3}, {12345, -1000}, {-12345, -1000}, {0, -7}, {-65536, 65535},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::to_string(p[0]) + " ^ " + std::to_string(p[1]));
        EXPECT_EQ(BigNum(p[0]) ^ BigNum(p[1]), p[0] ^ p[1]);
        EXPECT_EQ(BigNum(p[0]) ^ p[1], p[0] ^ p[1]);
    }
    // Beyond 64 bits: -2^100 ^ 1 = -2^100 + 1, and masking twice restores the value.
    const BigNum huge = -pow(BigNum(2), 100);
    EXPECT_EQ(huge ^ 1, huge + 1);
    // Applying the same mask twice gives the value back, even when the mask is negative and much
    // shorter than the number.
    EXPECT_EQ((huge ^ BigNum(-987654321)) ^ BigNum(-987654321), huge);
}

// Shifting rounds down and division rounds toward zero: -3 >> 1 is -2, while -3 / 2 is -1. So -1
// stays -1 however far it is shifted.
TEST(BigNumBits, RightShiftFloors) {
    const std::int64_t cases[][3] = {
        {3, 1, 1},      {-1, 1, -1},      {-3, 1, -2},      {-4, 1, -2},
        {65535, 16, 0}, {-65536, 16, -1}, {-65537, 16, -2}, {1 << 20, 16, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c[0]) + " >> " + std::to_string(c[1]));
        EXPECT_EQ(BigNum(c[0]) >> static_cast<unsigned long>(c[1]), c[2]);
    }
    EXPECT_EQ(-pow(BigNum(2), 80) >> 79, -2);
    // One below -2^80 is slightly less than -2 times 2^79, so it rounds down to -3. The bits
    // shifted out have to be taken into account.
    EXPECT_EQ((-pow(BigNum(2), 80) - 1) >> 79, -3);
}

// A number of 1000 digits is infinite as a double, so its logarithm cannot be found by converting
// it first. The expected values are put together from the logarithms of its factors.
TEST(BigNumLogarithm, WorksFarBeyondTheDoubleRange) {
    const BigNum thousandDigits = pow(BigNum(10), 999) * 3;  // 3 x 10^999, 1000 digits
    EXPECT_NEAR(thousandDigits.ln(), std::log(3.0) + 999 * std::numbers::ln10, 1e-9);
    EXPECT_NEAR(ln(pow(BigNum(2), 5000)), 5000 * std::numbers::ln2, 1e-9);
    EXPECT_DOUBLE_EQ(BigNum(1).ln(), 0.0);
    EXPECT_NEAR(BigNum(1000).ln(), std::log(1000.0), 1e-12);
    // The remaining-HP fraction of a bar: e^(ln now - ln full).
    EXPECT_NEAR(std::exp(ln(thousandDigits / 4) - ln(thousandDigits)), 0.25, 1e-12);
}

TEST(BigNumLogarithm, NonPositiveValuesGiveMinusInfinityNeverNaN) {
    for (const BigNum& v : {BigNum(0), BigNum(-1), -pow(BigNum(10), 500)}) {
        const double l = v.ln();
        EXPECT_TRUE(std::isinf(l) && l < 0) << v;
        // An empty bar needs no special case: minus infinity less a finite logarithm is still
        // minus infinity, and its exponential is exactly 0.
        EXPECT_EQ(std::exp(l - BigNum(100).ln()), 0.0);
    }
}

// Values outside the range stop at its nearest end and do not wrap around. For the unsigned form
// that end is 0 for negative numbers.
TEST(BigNumConversion, Int64SaturatesOutsideItsRange) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(BigNum(max).toInt64(), max);
    EXPECT_EQ(BigNum(min).toInt64(), min);
    EXPECT_EQ((BigNum(max) + 1).toInt64(), max);
    EXPECT_EQ((BigNum(min) - 1).toInt64(), min);
    EXPECT_EQ(pow(BigNum(10), 100).toInt64(), max);
    EXPECT_EQ((-pow(BigNum(10), 100)).toInt64(), min);
    EXPECT_EQ(BigNum(-5).toInt64(), -5);
    EXPECT_TRUE(BigNum(max).fitsInt64());
    EXPECT_FALSE((BigNum(max) + 1).fitsInt64());

    EXPECT_EQ(BigNum(-5).toUint64(), 0u);
    EXPECT_EQ(pow(BigNum(2), 64).toUint64(), std::numeric_limits<std::uint64_t>::max());
    // One more than the greatest signed value, so the unsigned conversion must not go through the
    // signed one.
    EXPECT_EQ(BigNum(std::uint64_t{1} << 63).toUint64(), std::uint64_t{1} << 63);
}

TEST(BigNumConversion, DoubleTruncatesAndRejectsNonFinite) {
    EXPECT_EQ(BigNum::fromDouble(2.9), 2);
    EXPECT_EQ(BigNum::fromDouble(-2.9), -2);
    EXPECT_EQ(BigNum::fromDouble(0.5), 0);
    // 1e20 is exact as a double, so every digit can be checked.
    EXPECT_EQ(BigNum::fromDouble(1e20).toString(), "100000000000000000000");
    EXPECT_EQ(BigNum::fromDouble(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(BigNum::fromDouble(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(BigNum::fromDouble(-std::numeric_limits<double>::infinity()), 0);

    EXPECT_EQ(BigNum(-123).toDouble(), -123.0);
    EXPECT_DOUBLE_EQ(pow(BigNum(10), 300).toDouble(), 1e300);
    // Going out, a number too large for a double becomes infinity with its sign. Coming in,
    // infinity and NaN become 0, so this direction does not round trip.
    EXPECT_EQ(pow(BigNum(10), 400).toDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ((-pow(BigNum(10), 400)).toDouble(), -std::numeric_limits<double>::infinity());
    // The largest double survives the round trip.
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(BigNum::fromDouble(largest).toDouble(), largest);
}

// The third number is one below the lowest signed 64-bit value, and the last has 50 digits.
// 10^5000 is a one and 5000 zeros, hence 5001 characters.
TEST(BigNumDecimal, PlainTextRoundTrip) {
    for (const char* text :
         {"0", "-1", "9999", "-9223372036854775809", "31415926535897932384626433832795028841971693993751"}) {
        EXPECT_EQ(big(text).toString(), text);
    }
    EXPECT_EQ(BigNum().toString(), "0");
    EXPECT_EQ(pow(BigNum(10), 5000).toString().size(), 5001u);
}

}  // namespace
}  // namespace tenfold
