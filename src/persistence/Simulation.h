// The pieces of the fight that its walks without a screen (the offline progress at start and the
// time skip, see FightWalk) stand on: their limits, their enemy model, the start position they
// accept and the placing of the fight where a walk ended.
#pragma once

#include <cstdint>

#include "core/BigNum.h"
#include "core/FightCounters.h"
#include "core/Limits.h"

namespace tenfold {

class Attack;
class Runtime;

inline constexpr std::int32_t kBossSeconds = 30;           // a boss must die within this time
inline constexpr std::int32_t kMaxOfflineSeconds = 86400;  // offline progress counts one day at most
inline constexpr std::int32_t kTimeSkipSeconds = 14400;    // one time skip grants four hours

// The simulations' enemy of level L: hpPow = 160^(L-1), hpFraction = 10^(2(L-1)),
// hpMob = hpPow / hpFraction + 10(L-1), the HP of a normal enemy (1.6^(L-1) truncated + 10 per
// level above the first). A level below 1 counts as 1.
void setEnemyModel(std::int32_t level, BigNum& hpPow, BigNum& hpFraction, BigNum& hpMob);

// The model after a boss kill, with the new level L: hpPow x 160, hpFraction = 10^(2(L-1)),
// hpMob = hpPow / hpFraction + 10L - 10.
void advanceEnemyModel(std::int32_t newLevel, BigNum& hpPow, BigNum& hpFraction, BigNum& hpMob);

// A fight position read from a damaged store: a level outside 1..kMaxPlausibleLevel and an enemy
// number outside 1..10 count as 1 (the first enemy of the first level).
void sanitizeFightCounters(FightCounters& fight);

// Puts the fight where a simulation ended and refreshes its labels and enemy; with no fight on
// screen the best level follows the level here, as the fight would do when it shows the enemy.
void placeFight(Runtime& rt, Attack* attack, std::int32_t lvl, std::int32_t mob);

}  // namespace tenfold
