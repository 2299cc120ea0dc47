/*
 * Prices hero levels in whole-number arithmetic: StepOf and LevelsToBuy settle how many levels a
 * purchase covers, and HeroPrice turns that count into silver. HeroPrice has one branch for a
 * single level and one that sums terms for larger counts; both ask IsMilestoneLevel about the
 * level and end in the same discount step. Nothing is stored between calls.
 */
#include "heroes/HeroPrice.h"

#include <algorithm>

namespace tenfold {

std::int32_t StepOf(std::int32_t lvlStat) {
    switch (lvlStat) {
        case 1:
            return 10;
        case 2:
            return 25;
        case 3:
            return 100;
        default:
            return 1;
    }
}

std::int32_t LevelsToBuy(std::int32_t step, std::int32_t lvlNow, std::int32_t lvlMax) {
    // The sum is taken in 64 bits so a level near the int32 limit can't overflow. At level 95 with
    // cap 100, a step of 10 becomes 5; at level 120 it becomes -20, which the max turns into 0.
    std::int64_t n = step;
    if (lvlMax < std::int64_t{lvlNow} + n) n = std::int64_t{lvlMax} - lvlNow;
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, n));
}

bool IsMilestoneLevel(std::int32_t lvl) {
    switch (lvl) {
        case 9:
        case 24:
        case 49:
        case 74:
        case 99:
        case 149:
        case 199:
        case 999:
            return true;
        default:
            return false;
    }
}

BigNum HeroPrice(const BigNum& startPrice, std::int32_t lvl, std::int32_t levels,
                 std::uint64_t discountLevel) {
    BigNum price;
    if (levels == 1) {
        price = startPrice;
        if (lvl > 0) {
            const auto e = static_cast<unsigned long>(lvl - 1);
            // Multiplying before dividing truncates only once: a base of 100 at level 3 gives 100
            // * 11449 / 10000 = 114.
            price *= pow(107, e);
            price /= pow(10, 2 * e);
        }
        if (IsMilestoneLevel(lvl)) price *= 4;
    } else {
        // One term a level after the first: for L from lvl while L < lvl - 1 + levels.
        BigNum a = 1, b = 1;
        if (lvl >= 1) {
            const auto e = static_cast<unsigned long>(lvl - 1);
            a = pow(107, e);
            b = pow(10, 2 * e);
        }
        const std::int64_t end = std::int64_t{lvl} - 1 + levels;
        for (std::int64_t level = lvl; level < end; ++level) {
            // The running powers spare a pow call per level; every term is divided, and so
            // truncated, on its own.
            a *= 107;
            b *= 100;
            BigNum term = startPrice * a;
            term /= b;
            if (IsMilestoneLevel(static_cast<std::int32_t>(level))) term *= 4;
            price += term;
        }
    }
    if (discountLevel != 0) {
        // The division comes first, so prices below 100 would fall to 0: a price stays at least 1.
        const bool positive = price > 0;
        // Capping before the cast keeps the factor 100 - percent at 1 or more. A price of 250 at
        // discount 10 becomes 2, then 2 * 90 = 180.
        const auto percent = static_cast<long>(std::min<std::uint64_t>(discountLevel, 99));
        price /= 100;
        price *= 100 - percent;
        if (positive && price < 1) price = 1;
    }
    return price;
}

}  // namespace tenfold
