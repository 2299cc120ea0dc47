/*
 * Checks the rules behind the VIP ladder, the ether exchange, the month's end, the four-hour
 * boosts and the offers by calling them directly, with no game session. Moments are passed in as
 * arguments, so the results do not depend on a running clock. The exchange tests hand over an
 * ExchangeState that Exchange changes in place, and a refusal has to leave it as it was. Most
 * rules are checked with tables whose rows sit on both sides of a limit, so moving a limit means
 * changing the rows next to it.
 */
#include <gtest/gtest.h>

#include "bonuses/EtherExchange.h"
#include "bonuses/VipTimer.h"
#include "rewards/Bonuses.h"
#include "rewards/Sales.h"
#include "rewards/VipSystem.h"

namespace tenfold {
namespace {

DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::fromCivilOrZero(y, mo, d, h, mi, s);
}

// A threshold belongs to the level it opens: 99 is still level 0 and 100 is level 1. Above the
// ladder the level stays at 10, even for a total far too large for 64 bits.
TEST(VipRules, TheLadderGivesTheHighestLevelMetAndTheTargetOfItsSlider) {
    struct Case {
        const char* converted;
        std::int32_t level;
        std::int64_t need;
    };
    const Case cases[] = {
        {"0", 0, 100},      {"99", 0, 100},      {"100", 1, 300},
        {"299", 1, 300},    {"300", 2, 500},     {"999", 3, 1000},
        {"1500", 5, 2000},  {"6999", 8, 7000},   {"7000", 9, 10000},
        {"9999", 9, 10000}, {"10000", 10, 4000}, {"100000000000000000000000000000", 10, 4000}};
    for (const Case& c : cases) {
        const std::int32_t level = VipSystem::LevelFor(BigNum::parse(c.converted).value());
        EXPECT_EQ(level, c.level) << c.converted;
        EXPECT_EQ(VipSystem::VipEtherNeed(level), c.need) << c.converted;
    }
    // A level below the ladder has no target and gives 0.
    EXPECT_EQ(VipSystem::VipEtherNeed(-1), 0);
}

// The part returned is a whole number. Level 5 gives 1 for 150 and nothing for 99, level 8 gives 1
// for 15, and level 10 gives 20 for 199, the return of one full hundred.
TEST(VipRules, EtherBackFollowsTheLevelBeforeTheExchangeAndLevelTenReturnsTwentyPercent) {
    struct Case {
        std::int32_t vip;
        const char* amount;
        const char* back;
    };
    const Case cases[] = {{0, "1000", "0"},   {4, "1000", "0"},    {5, "150", "1"},    {5, "99", "0"},
                          {6, "1000", "30"},  {7, "1000", "50"},   {8, "1000", "100"}, {8, "15", "1"},
                          {9, "1000", "150"}, {10, "1000", "200"}, {10, "199", "20"}};
    for (const Case& c : cases)
        EXPECT_EQ(EtherBack(c.vip, BigNum::parse(c.amount).value()).toString(), c.back)
            << c.vip << " " << c.amount;
}

TEST(VipRules, AnExchangeMovesTheEtherTheGoldAndTheLadder) {
    // The values are ether, gold, converted total and VIP level, in that order.
    ExchangeState s{BigNum(100), BigNum(7), BigNum(0), 0};
    ASSERT_EQ(Exchange(s, "100"), ExchangeRefusal::None);
    EXPECT_EQ(s.ether, 0);
    EXPECT_EQ(s.gold, 107);
    EXPECT_EQ(s.converted, 100);
    EXPECT_EQ(s.vipLvl, 1);

    // At level 8 an exchange that reaches level 9 still returns level 8's tenth.
    ExchangeState high{BigNum(5000), BigNum(0), BigNum(6500), 8};
    // The purse goes 5000 - 1000 + 100 = 4100, while the total of 7500 passes the 7000 that level
    // 9 asks for. Level 9's rate would have left 4150.
    ASSERT_EQ(Exchange(high, "1000"), ExchangeRefusal::None);
    EXPECT_EQ(high.ether, 4100);
    EXPECT_EQ(high.vipLvl, 9);
}

TEST(VipRules, ATypedAmountThatIsNotAWholeNumberAboveZeroChangesNothing) {
    // One digit over the limit. It is made of ones so that the length alone is the reason to
    // refuse it.
    const std::string tooLong(kMaxExchangeDigits + 1, '1');
    const std::string bad[] = {"",     "-5",  "-0",  "0",    "000",
                               "1.5",  "1,5", "abc", "5a",   " 5",
                               "5 ",   "+5",  "1e3", "0x10", "\xd9\xa3" /* Arabic-Indic three */,
                               tooLong};
    // Each amount gets a fresh state with ether to spare, so the refusal comes from the text and
    // not from an empty purse.
    for (const std::string& typed : bad) {
        ExchangeState s{BigNum(1000), BigNum(3), BigNum(40), 0};
        EXPECT_EQ(Exchange(s, typed), ExchangeRefusal::Amount) << '"' << typed << '"';
        EXPECT_EQ(s.ether, 1000);
        EXPECT_EQ(s.gold, 3);
        EXPECT_EQ(s.converted, 40);
    }
    // A well-formed amount that the purse cannot cover has its own refusal, here with 99 ether
    // against 100.
    ExchangeState s{BigNum(99), BigNum(0), BigNum(0), 0};
    EXPECT_EQ(Exchange(s, "100"), ExchangeRefusal::TooLittleEther);
    EXPECT_EQ(s.ether, 99);
    EXPECT_EQ(s.gold, 0);
    // The longest amount allowed is still an amount.
    EXPECT_TRUE(ParseExchangeAmount(std::string(kMaxExchangeDigits, '9')).has_value());
    // Leading zeros are accepted as long as the value is above zero, unlike the 000 refused above.
    EXPECT_EQ(ParseExchangeAmount("007").value(), 7);
}

// A dash stands for a level without that bonus. Level 11, past the top of the ladder, also reads
// as a dash rather than repeating level 10.
TEST(VipRules, TheBonusTextsOfALevel) {
    EXPECT_EQ(TextBonusDPS(0), "-");
    EXPECT_EQ(TextBonusDPS(5), "10K");
    EXPECT_EQ(TextBonusSilver(10), "1000");
    EXPECT_EQ(TextBonusEntities(8), "750");
    EXPECT_EQ(TextBonusEvents(2), "-");
    EXPECT_EQ(TextBonusEvents(3), "1");
    EXPECT_EQ(TextBonusCashBack(4), "-");
    EXPECT_EQ(TextBonusCashBack(10), "20");
    EXPECT_EQ(TextBonusCashBack(11), "-");
}

TEST(VipMonth, TheMonthEndsOnItsLastGregorianDayAndANewMonthIsAnEarlierYearOrMonth) {
    EXPECT_EQ(vip::MonthEnd(at(2026, 12, 23, 18)), at(2026, 12, 31, 23, 59, 59));
    EXPECT_EQ(vip::MonthEnd(at(2028, 2, 3)), at(2028, 2, 29, 23, 59, 59));  // a leap year
    EXPECT_EQ(vip::MonthEnd(at(2100, 2, 3)), at(2100, 2, 28, 23, 59, 59));  // a century without one
    EXPECT_EQ(vip::MonthEnd(at(2000, 2, 3)), at(2000, 2, 29, 23, 59, 59));
    // The last second of a month is its own month end, so it does not slip into the next month.
    EXPECT_EQ(vip::MonthEnd(at(2027, 4, 30, 23, 59, 59)), at(2027, 4, 30, 23, 59, 59));

    struct Case {
        DateTime last, now;
        bool earlier;
    };
    // The year is compared before the month, since December to January would otherwise look like a
    // step back. Days do not count: a stored 31 December is not an earlier month on 1 December.
    const Case cases[] = {
        {at(2026, 12, 31, 23, 59, 59), at(2027, 1, 1), true},  // December, then January
        {at(2026, 11, 30, 23, 59, 59), at(2026, 12, 1), true},
        {at(2026, 12, 31, 23, 59, 59), at(2026, 12, 1), false},
        {at(2028, 1, 31, 23, 59, 59), at(2027, 12, 5), false},  // a later year with an earlier month
        {at(2026, 6, 30), at(2027, 3, 1), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vip::IsEarlierMonth(c.last, c.now), c.earlier)
            << c.last.toStoredText() << " -> " << c.now.toStoredText();
}

// The end is exclusive. Bought at 10:00, the boost still has 60 s at 13:59 and is over at 14:00
// exactly, with nothing left and an empty bar.
TEST(Boosts, AFourHourBoostRunsUntilFourHoursAfterItsPurchase) {
    const DateTime bought = at(2026, 12, 23, 10);
    EXPECT_TRUE(Bonuses::IsActive(bought, bought));
    EXPECT_TRUE(Bonuses::IsActive(bought, at(2026, 12, 23, 13, 59)));
    EXPECT_GT(Bonuses::Fill(bought, at(2026, 12, 23, 13, 59)), 0.0f);
    EXPECT_FALSE(Bonuses::IsActive(bought, at(2026, 12, 23, 14)));
    EXPECT_EQ(Bonuses::Fill(bought, at(2026, 12, 23, 14)), 0.0f);
    EXPECT_EQ(Bonuses::TimeLeft(bought, at(2026, 12, 23, 14)), TimeSpan());
    EXPECT_EQ(Bonuses::TimeLeft(bought, at(2026, 12, 23, 13, 59)), TimeSpan::seconds(60));
    // A purchase stamped ahead of the clock is not a running boost.
    EXPECT_FALSE(Bonuses::IsActive(bought, at(2026, 12, 23, 9, 30)));
    // Before the purchase moment the bar is held at full although the boost is not active, so Fill
    // alone does not tell whether a boost runs.
    EXPECT_EQ(Bonuses::Fill(bought, at(2026, 12, 23, 8)), 1.0f);
}

TEST(Offers, TheOffersFollowTheBestLevelTheElevationsAndWhatIsOwned) {
    using P = Sales::Progress;
    struct Case {
        P p;
        std::array<bool, 4> visible;
    };
    // Level 26 opens the first offer and 51 the second, and owning either hides it. Both are gone
    // after an elevation, where the third shows at one elevation but not at three. The fourth is
    // shown at level 200 with one elevation and no longer at eleven.
    const Case cases[] = {
        {P{25, 0, false, false, false}, {false, false, false, false}},
        {P{26, 0, false, false, false}, {true, false, false, false}},
        {P{26, 0, true, false, false}, {false, false, false, false}},
        {P{51, 0, false, false, false}, {true, true, false, false}},
        {P{51, 0, false, true, false}, {true, false, false, false}},
        {P{60, 1, false, false, false}, {false, false, true, false}},  // after the first elevation
        {P{60, 2, true, false, false}, {false, false, false, false}},
        {P{60, 3, false, false, false}, {false, false, false, false}},
        {P{200, 1, false, false, false}, {false, false, true, true}},
        {P{200, 10, false, false, true}, {false, false, false, false}},
        {P{200, 11, false, false, false}, {false, false, false, false}},
        {P{199, 5, false, false, false}, {false, false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sales::VisibleOffers(c.p), c.visible) << "L " << c.p.lvlMaxHave << " E " << c.p.elevations;
}

}  // namespace
}  // namespace tenfold
