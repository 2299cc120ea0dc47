/*
 * Checks the short text BigNumToString makes of a number, given either as a BigNum or as its
 * decimal digits. A table fixes the notation, then a loop walks the suffix letters and goes on to
 * the exponent form that follows them. The remaining tests cover long values, leading zeros and
 * texts that are not plain decimal numbers. The two input forms are held against each other, so a
 * change to one must be matched in the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BigNum.h"
#include "core/BigNumText.h"

namespace tenfold {
namespace {

BigNum tenTo(unsigned long exponent) {
    return pow(BigNum(10), exponent);
}

struct SuffixCase {
    BigNum value;
    const char* text;
};

TEST(BigNumToString, SuffixNotationTable) {
    // Digits are cut, not rounded: 12999 gives 12.9k. A zero decimal is dropped, so 1050000 is 1m.
    // From five digits on, negative values lose the decimal altogether: -12345 is -12k.
    const SuffixCase cases[] = {
        {0, "0"},
        {9999, "9999"},
        {10000, "10k"},
        {12345, "12.3k"},
        {12999, "12.9k"},
        {100000, "100k"},
        {123456, "123.4k"},
        {999999, "999.9k"},
        {1000000, "1m"},
        {1050000, "1m"},
        {1500000, "1.5m"},
        {999999999, "999.9m"},
        {-1234, "-1234"},
        {-12345, "-12k"},
        {-123456, "-123k"},
        {-1234567, "-1m"},
        {tenTo(63), "1Y"},
        {tenTo(64), "10Y"},
        {tenTo(65), "100E+63"},
        {1234 * tenTo(62), "123.4E+63"},
        {-tenTo(65), "-100E+63"},
        {-12 * tenTo(65), "-1E+66"},
    };
    for (const SuffixCase& c : cases) {
        const std::string digits = c.value.toString();
        EXPECT_EQ(BigNumToString(c.value), c.text) << digits;
        EXPECT_EQ(BigNumToString(std::string_view(digits)), c.text) << digits;
    }
}

TEST(BigNumToString, EveryLetterInOrderThenTheExponentForm) {
    const char* letters[] = {"k", "m", "b", "t", "q", "Q", "s", "T", "o", "W", "e",
                             "r", "O", "F", "M", "I", "S", "E", "R", "y", "Y"};
    for (unsigned long i = 0; i < 21; ++i) {
        // The first round gives 25000, or 25k, and the last gives 25 * 10^63, or 25Y.
        const BigNum value = 25 * tenTo(3 * i + 3);  // "25" then the letter of 10^(3i + 3)
        EXPECT_EQ(BigNumToString(value), std::string("25") + letters[i]) << i;
        EXPECT_EQ(BigNumToString(-value), std::string("-25") + letters[i]) << i;
    }
    EXPECT_EQ(BigNumToString(tenTo(66)), "1E+66");
    EXPECT_EQ(BigNumToString(-tenTo(66)), "-1E+66");
    EXPECT_EQ(BigNumToString(27 * tenTo(9998)), "2.7E+9999");
    // This is 10002 nines: the exponent takes 9999 digits and leaves three before the point.
    // Rounding would carry it to 1E+10002.
    EXPECT_EQ(BigNumToString(tenTo(10002) - 1), "999.9E+9999");
    EXPECT_EQ(BigNumToString(-(tenTo(10002) - 1)), "-999E+9999");
}

// Long values take the leading digits from one division; short ones from the whole text. Both
// must agree with the text rule on either side of every power of ten, where the digit-count
// estimate is most often one too many.
TEST(BigNumToString, LongValuesAgreeWithTheTextRule) {
    for (unsigned long digits = 5; digits <= 260; ++digits) {
        // This power has exactly that many digits and power - 1 has one fewer, so the first round
        // also covers 9999, still written in full.
        const BigNum power = tenTo(digits - 1);
        for (const BigNum& v : {power, power - 1, power + 1, power * 9 + power / 3, power * 2 - 7}) {
            for (const BigNum& signedValue : {v, -v}) {
                const std::string text = signedValue.toString();
                ASSERT_EQ(BigNumToString(signedValue), BigNumToString(std::string_view(text))) << text;
            }
        }
    }
}

TEST(BigNumToString, TextIgnoresLeadingZeros) {
    EXPECT_EQ(BigNumToString("000"), "0");
    EXPECT_EQ(BigNumToString("-0"), "0");
    EXPECT_EQ(BigNumToString("-000"), "0");
    // Zeros must go before digits are counted: seven characters here, but only five that matter.
    EXPECT_EQ(BigNumToString("0012345"), "12.3k");
    EXPECT_EQ(BigNumToString("-0012345"), "-12k");
    EXPECT_EQ(BigNumToString("007"), "7");
    EXPECT_EQ(BigNumToString("-01234"), "-1234");
}

TEST(BigNumToString, TextOfAnotherShapeComesBackUnchanged) {
    for (const char* text : {"", "-", "+12345", "12 345", "1.5e9", "abc", "--5", "12345-", " 7"}) {
        EXPECT_EQ(BigNumToString(std::string_view(text)), text) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace tenfold
