// What the two simulations of the fight (the offline progress at start and the time skip) share:
// their enemy model, the cost of a kill in simulated seconds, and the start position they accept.
#pragma once

#include <cstdint>

#include "core/BigNum.h"
#include "core/FightCounters.h"
#include "core/Limits.h"

namespace tenfold {

class Attack;
class Drop;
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

// The simulated seconds of kills at one DPS (above 0): used + max(1, hp / dps), saturating instead
// of overflowing (a weak team can need more seconds for one enemy than 64 bits hold).
class KillClock {
public:
    explicit KillClock(const BigNum& dps) : dps_(dps) {}
    std::int64_t add(std::int64_t used, const BigNum& hp);

private:
    const BigNum& dps_;
    mpz_class quotient_;  // reused, so a kill allocates nothing
};

// The entity check of every simulated kill from level 105 on. The first check writes both drop
// markers; from then on a check for an enemy other than the 5th or the boss changes nothing at
// all (no draw, no write), so it is not made.
class EntityChecks {
public:
    explicit EntityChecks(Drop* drop) : drop_(drop) {}
    void kill(std::int32_t level, std::int32_t mob);

private:
    Drop* drop_;
    bool markersWritten_ = false;
};

// A fight position read from a damaged store: a level outside 1..kMaxPlausibleLevel and an enemy
// number outside 1..10 count as 1 (the first enemy of the first level).
void sanitizeFightCounters(FightCounters& fight);

// Puts the fight where a simulation ended and refreshes its labels and enemy; with no fight on
// screen the best level follows the level here, as the fight would do when it shows the enemy.
void placeFight(Runtime& rt, Attack* attack, std::int32_t lvl, std::int32_t mob);

}  // namespace tenfold
