// What the two simulations of the fight (the offline progress at start and the time skip) share:
// their enemy model, the cost of a kill in simulated seconds, and the start position they accept.
#pragma once

#include <cstdint>

#include "combat/FightCounters.h"
#include "core/BigNum.h"

namespace tenfold {

inline constexpr std::int32_t kBossSeconds = 30;          // a boss must die within this time
inline constexpr std::int32_t kMaxOfflineSeconds = 86400;  // offline progress counts one day at most
inline constexpr std::int32_t kTimeSkipSeconds = 14400;    // one time skip grants four hours
// No play comes near this level; a stored level beyond it is damaged data (the HP of such an
// enemy alone would take gigabytes).
inline constexpr std::int32_t kMaxPlausibleLevel = 1000000;

// The simulations' enemy of level L: hpPow = 160^(L-1), hpFraction = 10^(2(L-1)),
// hpMob = hpPow / hpFraction + 10(L-1), the HP of a normal enemy (1.6^(L-1) truncated + 10 per
// level above the first). A level below 1 counts as 1.
void setEnemyModel(std::int32_t level, BigNum& hpPow, BigNum& hpFraction, BigNum& hpMob);

// The model after a boss kill, with the new level L: hpPow x 160, hpFraction = 10^(2(L-1)),
// hpMob = hpPow / hpFraction + 10L - 10.
void advanceEnemyModel(std::int32_t newLevel, BigNum& hpPow, BigNum& hpFraction, BigNum& hpMob);

// used + max(1, hp / dps) seconds, saturating instead of overflowing (a weak team can need more
// seconds for one enemy than 64 bits hold). dps must be above 0.
std::int64_t addKillTime(std::int64_t used, const BigNum& hp, const BigNum& dps);

// A fight position read from a damaged store: a level outside 1..kMaxPlausibleLevel and an enemy
// number outside 1..10 count as 1 (the first enemy of the first level).
void sanitizeFightCounters(FightCounters& fight);

}  // namespace tenfold
