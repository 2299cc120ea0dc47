// The fight's critical rule for a tap, shared by the main fight and the daily boss's room: the roll
// against the critical chance, and on a critical hit the multiplier of the heroes, artifacts,
// achievement and kill contract. The caller shows the hit's effect and bounds the result.
#pragma once

#include <functional>

#include "core/BigNum.h"

namespace tenfold {

class Runtime;

// The damage of a tap of `dpc`: dpc itself, or on a critical hit dpc / 100 times the multiplier
// (which may come to 0 or less for a small dpc). `showHit(critical)` is called when the roll is
// made, before the critical hit is counted for the achievement.
BigNum CriticalHitDamage(Runtime& rt, const BigNum& dpc, const std::function<void(bool critical)>& showHit);

}  // namespace tenfold
