// The number formats a player may choose: every format on one table of values, the decimal-text
// form agreeing with the number form (long values take another path), and the choice read from
// the store, where anything but a known format reads as the suffix notation.
#include <gtest/gtest.h>

#include <string>

#include "core/BigNum.h"
#include "core/BigNumText.h"
#include "core/NumberDisplay.h"

namespace tenfold {
namespace {

BigNum tenToThe(unsigned long exponent) {
    return pow(BigNum(10), exponent);
}

struct FormatCase {
    BigNum value;
    const char* suffix;
    const char* scientific;
    const char* engineering;
};

const FormatCase kCases[] = {
    {0, "0", "0", "0"},
    {1000, "1000", "1000", "1000"},
    {9999, "9999", "9999", "9999"},
    {-9999, "-9999", "-9999", "-9999"},
    {10000, "10k", "1e4", "10e3"},
    {12345, "12.3k", "1.23e4", "12.3e3"},
    {10500, "10.5k", "1.05e4", "10.5e3"},
    {99999, "99.9k", "9.99e4", "99.9e3"},
    {100000, "100k", "1e5", "100e3"},
    {123456, "123.4k", "1.23e5", "123.4e3"},
    {999999, "999.9k", "9.99e5", "999.9e3"},
    {1000000, "1m", "1e6", "1e6"},
    {1500000, "1.5m", "1.5e6", "1.5e6"},
    {-12345, "-12k", "-1.23e4", "-12.3e3"},
    {-1234567, "-1m", "-1.23e6", "-1.2e6"},
    {tenToThe(63), "1Y", "1e63", "1e63"},
    {tenToThe(65), "100E+63", "1e65", "100e63"},
    {BigNum(1234) * tenToThe(62), "123.4E+63", "1.23e65", "123.4e63"},
    {tenToThe(66) - 1, "999.9E+63", "9.99e65", "999.9e63"},
    {tenToThe(100) * 7, "70E+99", "7e100", "70e99"},
    {tenToThe(300), "1E+300", "1e300", "1e300"},
    {-tenToThe(300) * 25, "-25E+300", "-2.5e301", "-25e300"},
};

TEST(NumberFormat, EveryFormatOnTheTable) {
    for (const FormatCase& c : kCases) {
        // Adds the full value to every failure below, since the shortened texts alone do not tell
        // which row failed.
        SCOPED_TRACE(c.value.toString());
        EXPECT_EQ(FormatNumber(c.value, NumberFormat::Suffix), c.suffix);
        EXPECT_EQ(FormatNumber(c.value, NumberFormat::Scientific), c.scientific);
        EXPECT_EQ(FormatNumber(c.value, NumberFormat::Engineering), c.engineering);
        // The suffix choice is the game's own notation, unchanged.
        EXPECT_EQ(FormatNumber(c.value, NumberFormat::Suffix), BigNumToString(c.value));
        for (NumberFormat f : {NumberFormat::Scientific, NumberFormat::Engineering})
            EXPECT_EQ(FormatNumber(c.value.toString(), f), FormatNumber(c.value, f));
    }
}

// The letters that cannot be mistaken: one per power of a thousand, named up to Dc, then paired
// from aa; no letter differs from another by its case only, and none reads as a unit.
TEST(NumberFormat, TheLetterForm) {
    const struct {
        BigNum value;
        const char* text;
    } cases[] = {
        {9999, "9999"},
        {12345, "12.3K"},
        {999999, "999.9K"},
        {1500000, "1.5M"},
        {BigNum(48200000000LL), "48.2B"},
        {tenToThe(12), "1T"},
        {BigNum(1234) * tenToThe(12), "1.2Qa"},
        {tenToThe(18) * 7, "7Qi"},
        {tenToThe(21), "1Sx"},
        {tenToThe(24), "1Sp"},
        {tenToThe(27), "1Oc"},
        {tenToThe(30), "1No"},
        {tenToThe(35), "100Dc"},
        {tenToThe(36), "1aa"},
        {BigNum(205) * tenToThe(37), "2ab"},
        {BigNum(25) * tenToThe(38), "2.5ab"},
        {tenToThe(36 + 3 * 25), "1az"},
        {tenToThe(36 + 3 * 26), "1ba"},
        {tenToThe(36 + 3 * 675) * 999, "999zz"},
        {tenToThe(36 + 3 * 676), "1e2064"},  // past "zz": the scientific form
        {-BigNum(12345), "-12.3K"},
        {-tenToThe(36) * 25, "-25aa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString());
        EXPECT_EQ(FormatNumber(c.value, NumberFormat::Letters), c.text);
        EXPECT_EQ(FormatNumber(c.value.toString(), NumberFormat::Letters), c.text);
    }
}

// A tip shows a number's significant digits up to fifteen; numbers shown in full have none.
TEST(NumberFormat, TheFullFormOfATip) {
    EXPECT_EQ(NumberInFull(BigNum(9999)), "");
    EXPECT_EQ(NumberInFull(BigNum(-9999)), "");
    EXPECT_EQ(NumberInFull(BigNum(12345)), "1.2345e4");
    EXPECT_EQ(NumberInFull(BigNum(48200000000LL)), "4.82e10");
    EXPECT_EQ(NumberInFull(-BigNum(48213456789LL)), "-4.8213456789e10");
    EXPECT_EQ(NumberInFull(BigNum::parse("123456789012345678").value()), "1.23456789012345e17");
    EXPECT_EQ(NumberInFull(tenToThe(300) * 7 + 1), "7e300");
    EXPECT_EQ(NumberInFull(-(tenToThe(300) * BigNum::parse("123456789012345678").value())),
              "-1.23456789012345e317");
}

// A label's text and tip made together read the digits once and say what each alone says.
TEST(NumberFormat, TheTextAndTheTipTogether) {
    const BigNum big = BigNum::parse("123456789012345678").value();
    const BigNum values[] = {BigNum(0),
                             BigNum(-9999),
                             BigNum(12345),
                             -BigNum(48213456789LL),
                             big,
                             -big,
                             tenToThe(79) * 3 + 1,
                             tenToThe(80) - 1,
                             tenToThe(80),
                             -(tenToThe(81) + 7),
                             tenToThe(300) * 7 + 1,
                             -(tenToThe(300) * big)};
    for (const BigNum& v : values) {
        for (int f = 0; f < kNumberFormats; ++f) {
            const auto format = static_cast<NumberFormat>(f);
            std::string shown = "old", full = "old";
            FormatNumberAndInFull(v, format, shown, full);
            EXPECT_EQ(shown, FormatNumber(v, format)) << v << " in format " << f;
            EXPECT_EQ(full, NumberInFull(v)) << v;
        }
    }
}

// Leading zeros and the sign of zero are removed before formatting, while a text that is not plain
// digits comes back untouched. That includes "1e5", although the scientific format itself writes
// such texts.
TEST(NumberFormat, TextsThatAreNoNumberStayAsTheyAre) {
    EXPECT_EQ(FormatNumber(std::string_view("0012345"), NumberFormat::Scientific), "1.23e4");
    EXPECT_EQ(FormatNumber(std::string_view("-0"), NumberFormat::Engineering), "0");
    for (const char* text : {"", "-", "12a45", "1e5"})
        EXPECT_EQ(FormatNumber(std::string_view(text), NumberFormat::Scientific), text);
}

TEST(NumberFormat, TheStoredChoice) {
    MemoryPrefStore store;
    EXPECT_EQ(chosenNumberFormat(store), NumberFormat::Suffix);
    store.setInt(kNumberFormatKey, 2);
    EXPECT_EQ(chosenNumberFormat(store), NumberFormat::Engineering);
    store.setInt(kNumberFormatKey, 3);
    EXPECT_EQ(chosenNumberFormat(store), NumberFormat::Letters);
    for (int bad : {4, -1, 1000}) {
        store.setInt(kNumberFormatKey, bad);
        EXPECT_EQ(chosenNumberFormat(store), NumberFormat::Suffix) << bad;
    }
    store.setString(kNumberFormatKey, "1");
    EXPECT_EQ(chosenNumberFormat(store), NumberFormat::Suffix);
}

}  // namespace
}  // namespace tenfold
