/*
 * Checks the two text forms of DateTime, its calendar arithmetic and its lower bound, and the
 * repeatable sequences of Random. Texts are parsed to an optional value, so the tests compare a
 * round trip with the original moment and expect no value for malformed input. The expected
 * numbers are written out by hand instead of being taken from the code under test.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "platform/Random.h"

namespace tenfold {
namespace {

TEST(DateTime, StoredAndServiceFormsRoundTrip) {
    const DateTime d = DateTime::fromCivilOrZero(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(d.toStoredText(), "2024-02-29 23:59:58");
    EXPECT_EQ(d.toServiceText(), "2024-02-29-23-59-58");
    EXPECT_EQ(DateTime::parseStoredText(d.toStoredText()), d);
    EXPECT_EQ(DateTime::parseServiceText(d.toServiceText()), d);
    const DateTime withFraction = d + TimeSpan::fromSeconds(0.75);
    EXPECT_EQ(DateTime::parseStoredText(withFraction.toStoredText()), d) << "fractions of a second are lost";
    EXPECT_EQ(DateTime().toStoredText(), "0001-01-01 00:00:00");
}

TEST(DateTime, BadTextYieldsNoValue) {
    // Nearly every text breaks a single rule: a missing time, seconds of one or three digits,
    // month 13, 29 February outside a leap year, hour 24, minute 60, a wrong separator, a leading
    // space, a sign in place of a digit, year 0.
    for (const char* text :
         {"", "2024-05-01", "2024-05-01 23:59:5", "2024-05-01 23:59:589", "2024-13-01 00:00:00",
          "2023-02-29 00:00:00", "2024-05-01 24:00:00", "2024-05-01 23:60:00", "2024-05-01T23:59:58",
          "2024-05-01-23-59-58", " 2024-05-01 23:59:58", "+024-05-01 23:59:58", "0000-01-01 00:00:00"})
        EXPECT_FALSE(DateTime::parseStoredText(text)) << text;
    for (const char* text :
         {"2024-05-01 23:59:58", "2024-05-01-23-59-58\n", "2024-5-1-23-59-58", "abcd-05-01-23-59-58"})
        EXPECT_FALSE(DateTime::parseServiceText(text)) << text;
}

TEST(DateTime, SpansAndTheirParts) {
    const DateTime a = DateTime::fromCivilOrZero(2026, 12, 31, 22, 0, 0);
    const DateTime b = DateTime::fromCivilOrZero(2027, 1, 2, 1, 30, 15);
    // Two hours to midnight, one full day and 1:30:15 make 27:30:15. The accessors return parts,
    // not totals: 1 day, then 3 hours, 30 minutes and 15 seconds.
    const TimeSpan s = b - a;
    EXPECT_EQ(s.wholeSeconds(), 27 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(s.days(), 1);
    EXPECT_EQ(s.hours(), 3);
    EXPECT_EQ(s.minutes(), 30);
    EXPECT_EQ(s.secondsPart(), 15);
    EXPECT_EQ((a - b).wholeSeconds(), -(27 * 3600 + 30 * 60 + 15));
    EXPECT_EQ(TimeSpan::fromSeconds(-1.9).wholeSeconds(), -1) << "toward zero";
    EXPECT_EQ(DateTime::daysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::daysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::daysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::daysInMonth(2026, 4), 30);
    EXPECT_EQ(DateTime::daysInMonth(2026, 13), 0);
}

TEST(DateTime, ArithmeticBeforeTheEarliestMomentSaturates) {
    const DateTime zero;
    EXPECT_EQ(zero - TimeSpan::seconds(3600), zero);
    EXPECT_EQ((zero + TimeSpan::seconds(86400)).toStoredText(), "0001-01-02 00:00:00");
    EXPECT_EQ(zero.date(), zero);
}

TEST(RandomSource, SameSeedSameSequenceAndHalfOpenRange) {
    // Both generators must draw once per round, or their sequences would drift apart. Over 1000
    // draws both 0 and 2 have to turn up, while 3, the upper bound, never may.
    Random a(42), b(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.range(0, 3);
        EXPECT_EQ(x, b.range(0, 3));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 3);
        sawLow |= x == 0;
        sawHigh |= x == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range yields its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
    // The sequence for a seed is fixed on every platform: seeded replays depend on it.
    Random c(42);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(c.range(0, 100));
    EXPECT_EQ(first, (std::vector<int>{42, 67, 76, 14, 26}));
}

}  // namespace
}  // namespace tenfold
