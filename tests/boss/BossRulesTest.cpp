/*
 * Checks the boss's HP, its price, the day rule and the difficulty key as plain functions of their
 * arguments, without a session or a clock. The tables hold exact values, and big numbers are
 * compared as text so that no digit is lost. The day and difficulty rows sit close to the limits
 * of each rule, and those have to move with the rule.
 */
#include <gtest/gtest.h>

#include "boss/BossPanels.h"
#include "boss/BossRules.h"

namespace tenfold {
namespace {

TEST(BossRules, HpFollowsTheLevelAndArtifactThreeTakesAtMostNinetyNinePercent) {
    struct Case {
        std::int32_t lvl;
        std::uint64_t art3;
        const char* hp;
    };
    // Each point of the artifact takes 1 % off: 10 points turn 29300 into 26370, and 99 leave 293.
    const Case cases[] = {
        {13, 0, "29300"},
        {14, 0, "46300"},
        {20, 0, "757400"},
        {13, 10, "26370"},
        // At 100 and beyond the boss keeps 1 % rather than none or less.
        {13, 99, "293"},
        {13, 100, "293"},
        {13, 5000, "293"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boss::BossHP(c.lvl, c.art3).toString(), c.hp) << c.lvl << " / " << c.art3;
    EXPECT_GT(boss::BossHP(1000, 100), 0);
}

TEST(BossRules, ThePriceDoublesWithEveryAttemptAndStaysExactPastTwentySevenAttempts) {
    struct Case {
        std::int64_t kills;
        const char* price;
    };
    // The price is 25 doubled for each count after the first, and 0 for a count of 0. From 28 on
    // it no longer fits a signed 32-bit number, so the last two rows fail if the sum is done in
    // one.
    const Case cases[] = {{0, "0"},   {1, "25"},          {2, "50"},          {3, "100"},
                          {5, "400"}, {27, "1677721600"}, {28, "3355443200"}, {40, "13743895347200"}};
    for (const Case& c : cases) EXPECT_EQ(boss::BossPrice(c.kills).toString(), c.price) << c.kills;
}

TEST(BossRules, ANewDayIsAnEarlierCalendarDateIncludingTheChangeOfYear) {
    auto at = [](int y, int mo, int d, int h = 0, int mi = 0) {
        return DateTime::fromCivilOrZero(y, mo, d, h, mi);
    };
    struct Case {
        DateTime last, today;
        bool newDay;
    };
    // Only the dates count. An attempt at 23:59 today lies after the midnight passed as today and
    // still belongs to the same day.
    const Case cases[] = {
        {at(2026, 12, 22, 23, 59), at(2026, 12, 23), true},  // yesterday at 23:59, today at 00:01
        {at(2026, 12, 23, 0, 1), at(2026, 12, 23), false},   // earlier today
        {at(2026, 12, 23, 23, 59), at(2026, 12, 23), false},
        {at(2026, 12, 31, 23, 0), at(2027, 1, 1), true},  // 31 December, then 1 January
        {at(2026, 11, 30), at(2026, 12, 1), true},
        {at(2027, 1, 1), at(2026, 12, 31), false},  // a moment ahead of the clock is not a new day
    };
    for (const Case& c : cases)
        EXPECT_EQ(boss::IsNewDay(c.last, c.today), c.newDay)
            << c.last.toStoredText() << " -> " << c.today.toStoredText();
}

TEST(BossRules, TheDifficultyComparesTheBestLevelWithTheBossLevel) {
    struct Case {
        std::int32_t bossLvl, lvlMax;
        const char* key;
    };
    // Six or more above the boss gives 27, an equal level 28, and five or ten below 29. The rows
    // one and three above share key 30 with those eleven and twenty below.
    const Case cases[] = {{20, 26, "Title_ID_27"}, {20, 100, "Title_ID_27"}, {20, 20, "Title_ID_28"},
                          {20, 15, "Title_ID_29"}, {20, 10, "Title_ID_29"},  {20, 23, "Title_ID_30"},
                          {20, 21, "Title_ID_30"}, {40, 20, "Title_ID_30"},  {20, 9, "Title_ID_30"}};
    for (const Case& c : cases)
        EXPECT_STREQ(BossComplexity::ComplexityKey(c.bossLvl, c.lvlMax), c.key)
            << c.bossLvl << " / " << c.lvlMax;
}

}  // namespace
}  // namespace tenfold
