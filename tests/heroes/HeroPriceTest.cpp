#include <gtest/gtest.h>

#include "heroes/HeroPrice.h"

namespace tenfold {
namespace {

// base x 1.07^L truncated, summed for L from `from` to `to`.
BigNum terms(long base, int from, int to) {
    BigNum sum;
    // No milestone factor is applied, so this fits only ranges without one, such as 550 to 598,
    // which lies between 199 and 999.
    for (int level = from; level <= to; ++level) sum += BigNum(base) * pow(107, level) / pow(100, level);
    return sum;
}

struct PriceCase {
    const char* what;
    long startPrice;
    // step is the number of levels asked for, not the selector's index.
    std::int32_t lvl, step, lvlMax;
    // A percentage, counted as 99 at most: 1000 / 100 x 95 = 950, and 150 gives 10 x 1 = 10. A
    // price of 50 / 100 falls to 0 and is raised to 1.
    std::uint64_t artifact0;
    BigNum price;
};

// The price of the next purchase: base x 1.07 a level, x4 from a milestone level, the sum of n - 1
// terms for n levels, the first artifact's discount taken after dividing by 100.
TEST(HeroPrice, FiguresOfTheRules) {
    // One level at level L uses the exponent L - 1: level 9 costs 171 x 4 = 684.
    const PriceCase cases[] = {
        {"one level at level 0", 100, 0, 1, 600, 0, 100},
        {"one level at level 1", 100, 1, 1, 600, 0, 100},
        {"one level at level 2", 100, 2, 1, 600, 0, 107},
        {"a milestone: level 9 costs four times", 100, 9, 1, 600, 0, 684},
        {"level 10", 100, 10, 1, 600, 0, 183},
        {"milestone 24", 100, 24, 1, 600, 0, 4 * 474},
        {"not a milestone: 25", 100, 25, 1, 600, 0, 507},
        {"x10 at level 1: nine terms, the last one x4", 100, 1, 10, 600, 0, 1827},
        {"x10 hiring at level 0: 1.07^1 .. 1.07^9", 100, 0, 10, 600, 0, 1278},
        {"x10 with five levels left: four terms", 100, 595, 10, 600, 0, terms(100, 595, 598)},
        {"x10 with one level left: the one-level price", 100, 599, 10, 600, 0, terms(100, 598, 598)},
        {"x100 cut by the cap to 50 levels: 49 terms", 7, 550, 100, 600, 0, terms(7, 550, 598)},
        {"at the cap nothing is left to buy", 100, 600, 1, 600, 0, 0},
        {"x100 at the cap", 100, 600, 100, 600, 0, 0},
        {"above the cap (a rarity taken back)", 100, 700, 10, 600, 0, 0},
        {"the first artifact at 5 on 1000", 1000, 0, 1, 600, 5, 950},
        {"the discount of a price below 100 leaves 1", 50, 0, 1, 600, 1, 1},
        {"a discount beyond 99 % takes 99 %", 1000, 0, 1, 600, 150, 10},
        {"a price of 0 stays 0 under the discount", 0, 0, 1, 600, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeroPrice(BigNum(c.startPrice), c.lvl, LevelsToBuy(c.step, c.lvl, c.lvlMax), c.artifact0),
                  c.price)
            << c.what;
}

TEST(HeroPrice, StepsAndLevelsBought) {
    EXPECT_EQ(StepOf(0), 1);
    EXPECT_EQ(StepOf(1), 10);
    EXPECT_EQ(StepOf(2), 25);
    EXPECT_EQ(StepOf(3), 100);
    // An index outside 0 to 3 falls back to one level.
    EXPECT_EQ(StepOf(7), 1);
    EXPECT_EQ(LevelsToBuy(100, 550, 600), 50);
    EXPECT_EQ(LevelsToBuy(10, 600, 600), 0);
    EXPECT_EQ(LevelsToBuy(10, 700, 600), 0);  // never negative
    for (int lvl : {9, 24, 49, 74, 99, 149, 199, 999}) EXPECT_TRUE(IsMilestoneLevel(lvl)) << lvl;
    // 249 would continue the spacing of 149 and 199 but is not a milestone.
    for (int lvl : {0, 10, 25, 100, 150, 200, 249, 1000}) EXPECT_FALSE(IsMilestoneLevel(lvl)) << lvl;
}

// The closed form against the rules' term-by-term sum: never below it, above it by less than one
// silver a term, and exact for one level; across hires, milestones, long runs and big prices.
TEST(HeroPrice, TheClosedFormHoldsAgainstTheSumOfTerms) {
    const struct {
        long startPrice;
        std::int32_t lvl, levels;
    } cases[] = {
        {100, 0, 1},        {100, 0, 2},          {100, 0, 10},   {100, 1, 10}, {100, 9, 1},  {100, 8, 3},
        {50, 1, 25},        {50, 20, 100},        {7, 550, 50},   {1, 0, 600},  {3, 140, 80}, {100, 990, 20},
        {1000000, 1, 1000}, {123456789, 37, 250}, {2, 2000, 500}, {100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.startPrice) + " at " + std::to_string(c.lvl) + " for " +
                     std::to_string(c.levels));
        const BigNum sum = HeroPrice(BigNum(c.startPrice), c.lvl, c.levels, 0);
        const BigNum closed = HeroPriceClosedForm(BigNum(c.startPrice), c.lvl, c.levels);
        EXPECT_GE(closed, sum);
        EXPECT_LT(closed - sum, BigNum(std::max(1, c.levels - 1)));
        if (c.levels <= 1) {
            EXPECT_EQ(closed, sum);
        }
    }
}

// The most levels a purse pays for, against trying every count with the rules' own price.
TEST(HeroPrice, TheMostLevelsThePursePaysFor) {
    auto tried = [](long base, std::int32_t lvl, std::int32_t left, std::uint64_t discount,
                    const BigNum& silver) {
        std::int32_t most = 0;
        for (std::int32_t n = 1; n <= left; ++n)
            if (HeroPrice(BigNum(base), lvl, n, discount) <= silver) most = n;
        return most;
    };
    const struct {
        long startPrice;
        std::int32_t lvl, left;
        std::uint64_t discount;
        long silver;
    } cases[] = {
        {100, 0, 600, 0, 99},    // not even the hire
        {100, 0, 600, 0, 100},   // the hire exactly
        {100, 0, 600, 0, 1278},  // x10 exactly
        {100, 0, 600, 0, 1277},
        {100, 1, 600, 0, 1827},  // nine terms, the last one at a milestone
        {100, 1, 600, 0, 1826},
        {100, 8, 600, 0, 5000},                  // across the milestone at 9
        {50, 23, 577, 0, 100000},                // and at 24
        {100, 595, 5, 0, 1000000000000000000L},  // the cap decides
        {1000, 10, 590, 5, 250000},              // with the first artifact's discount
        {50, 0, 600, 1, 120},                    // prices below 100 under the discount
        {7, 300, 300, 0, 9000000000L},
        {0, 5, 595, 0, 0},  // a free hero takes every level
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.startPrice) + " at " + std::to_string(c.lvl) + " with " +
                     std::to_string(c.silver));
        const BigNum silver(c.silver);
        EXPECT_EQ(MostLevelsAffordable(BigNum(c.startPrice), c.lvl, c.left, c.discount, silver),
                  tried(c.startPrice, c.lvl, c.left, c.discount, silver));
    }
    EXPECT_EQ(MostLevelsAffordable(BigNum(100), 0, 0, 0, BigNum(1000000)), 0) << "at the cap";
    EXPECT_EQ(MostLevelsAffordable(BigNum(100), 0, 600, 0, BigNum(-5)), 0);
}

}  // namespace
}  // namespace tenfold
