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
            a *= 107;
            b *= 100;
            BigNum term = startPrice * a;
            term /= b;
            if (IsMilestoneLevel(static_cast<std::int32_t>(level))) term *= 4;
            price += term;
        }
    }
    return HeroDiscounted(std::move(price), discountLevel);
}

BigNum HeroDiscounted(BigNum price, std::uint64_t discountLevel) {
    if (discountLevel != 0) {
        // The division comes first, so prices below 100 would fall to 0: a price stays at least 1.
        const bool positive = price > 0;
        const auto percent = static_cast<long>(std::min<std::uint64_t>(discountLevel, 99));
        price /= 100;
        price *= 100 - percent;
        if (positive && price < 1) price = 1;
    }
    return price;
}

BigNum HeroPriceClosedForm(const BigNum& startPrice, std::int32_t lvl, std::int32_t levels) {
    if (levels <= 1) return levels == 1 ? HeroPrice(startPrice, lvl, 1, 0) : BigNum();
    // The rules' terms run over L = lvl ... lvl + levels - 2 with the power of 1.07 at e = L for a
    // hired hero and e = L - lvl + 1 otherwise: k terms from e1 to e2.
    const std::int64_t k = levels - 1;
    const std::int64_t e1 = lvl >= 1 ? lvl : 1, e2 = e1 + k - 1;
    const std::int64_t firstL = lvl;
    // sum of 107^e / 100^e for e1..e2 = (107^(e2+1) - 107^e1 * 100^k) / (7 * 100^e2)
    BigNum numerator =
        pow(BigNum(107), static_cast<unsigned long>(e2 + 1)) -
        pow(BigNum(107), static_cast<unsigned long>(e1)) * pow(BigNum(100), static_cast<unsigned long>(k));
    BigNum price = startPrice * numerator;
    price /= BigNum(7) * pow(BigNum(100), static_cast<unsigned long>(e2));
    for (std::int32_t milestone : {9, 24, 49, 74, 99, 149, 199, 999}) {
        if (milestone < firstL || milestone >= firstL + k) continue;
        const auto e = static_cast<unsigned long>(milestone - firstL + e1);
        BigNum term = startPrice * pow(BigNum(107), e);
        term /= pow(BigNum(100), e);
        price += term * 3;
    }
    return price;
}

std::int32_t MostLevelsAffordable(const BigNum& startPrice, std::int32_t lvl, std::int32_t levelsLeft,
                                  std::uint64_t discountLevel, const BigNum& silver) {
    if (levelsLeft <= 0) return 0;
    auto pays = [&](const BigNum& price) { return HeroDiscounted(price, discountLevel) <= silver; };
    if (!pays(HeroPrice(startPrice, lvl, 1, 0))) return 0;
    // The largest count in [1, levelsLeft] for which `fits` holds; `fits` holds at 1 and does not
    // turn back on once it fails.
    auto largest = [&](std::int32_t from, std::int32_t to, auto fits) {
        while (from < to) {
            const std::int32_t mid = from + (to - from + 1) / 2;
            if (fits(mid))
                from = mid;
            else
                to = mid - 1;
        }
        return from;
    };
    // The closed form is the rules' sum plus less than n - 1: what it pays is paid, and nothing
    // past the count whose closed form less n - 2 it still pays.
    const std::int32_t surely =
        largest(1, levelsLeft, [&](std::int32_t n) { return pays(HeroPriceClosedForm(startPrice, lvl, n)); });
    const std::int32_t atMost = largest(surely, levelsLeft, [&](std::int32_t n) {
        return pays(HeroPriceClosedForm(startPrice, lvl, n) - BigNum(n - 2));
    });
    return largest(surely, atMost, [&](std::int32_t n) { return pays(HeroPrice(startPrice, lvl, n, 0)); });
}

}  // namespace tenfold
