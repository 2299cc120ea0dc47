// The silver price of a hero's next purchase: the levels the selector's step buys (never past the
// hero's cap), each level 7 % dearer than the last, four times dearer at the milestone levels,
// less the discount of the first artifact.
#pragma once

#include <cstdint>

#include "core/BigNum.h"

namespace tenfold {

// The selector's step: 0 buys 1 level, 1 buys 10, 2 buys 25, 3 buys 100; anything else 1.
std::int32_t StepOf(std::int32_t lvlStat);

// The levels a purchase at `step` buys: the step, cut at the cap; never negative.
std::int32_t LevelsToBuy(std::int32_t step, std::int32_t lvlNow, std::int32_t lvlMax);

// 9, 24, 49, 74, 99, 149, 199 and 999: a level bought from one of these costs four times as much.
bool IsMilestoneLevel(std::int32_t lvl);

// The price of `levels` levels for a hero of base price `startPrice` at level `lvl`, with the first
// artifact at `discountLevel` (0 when not owned). A positive price never falls below 1, and the
// discount takes at most 99 %.
BigNum HeroPrice(const BigNum& startPrice, std::int32_t lvl, std::int32_t levels,
                 std::uint64_t discountLevel);

// The first artifact's discount as HeroPrice takes it off a price.
BigNum HeroDiscounted(BigNum price, std::uint64_t discountLevel);

// The undiscounted HeroPrice of `levels` levels in closed form: the levels' terms summed as one
// geometric series before the truncation, the milestone terms' extra three quarters added as the
// rules truncate them. It is never below the rules' sum and above it by less than one silver a
// term (a purchase of n levels sums n - 1 terms; one level is priced exactly).
BigNum HeroPriceClosedForm(const BigNum& startPrice, std::int32_t lvl, std::int32_t levels);

// The most levels, up to `levelsLeft`, whose HeroPrice `silver` pays for (0 when not even one).
// A search over the closed form brackets the count; the rules' own sum decides within the bracket,
// which is one or two counts wide.
std::int32_t MostLevelsAffordable(const BigNum& startPrice, std::int32_t lvl, std::int32_t levelsLeft,
                                  std::uint64_t discountLevel, const BigNum& silver);

}  // namespace tenfold
