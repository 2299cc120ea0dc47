/*
 * Works out the HP of a normal enemy for a simulated level, cleans a stored fight position and
 * writes the fight's counters where a walk ended. The three model numbers belong to the caller:
 * setEnemyModel builds them from nothing, and advanceEnemyModel then carries them one level
 * further.
 */
#include "persistence/Simulation.h"

#include "combat/Attack.h"

namespace tenfold {
namespace {

unsigned long levelsAboveFirst(std::int32_t level) {
    return level > 1 ? static_cast<unsigned long>(level - 1) : 0;
}

}  // namespace

void setEnemyModel(std::int32_t level, BigNum& hpPow, BigNum& hpFraction, BigNum& hpMob) {
    const unsigned long n = levelsAboveFirst(level);
    hpPow = pow(BigNum(160), n);
    // Level 3 gives n = 2: 25600 / 10000 truncates to 2, plus 20 makes 22 HP.
    hpFraction = pow(BigNum(10), 2 * n);
    hpMob = hpPow / hpFraction;
    hpMob += static_cast<std::int64_t>(n) * 10;
}

void advanceEnemyModel(std::int32_t newLevel, BigNum& hpPow, BigNum& hpFraction, BigNum& hpMob) {
    const unsigned long n = levelsAboveFirst(newLevel);
    // Right only if hpPow still holds the power of the level just below newLevel.
    hpPow *= 160;
    hpFraction = pow(BigNum(10), 2 * n);
    hpMob = hpPow / hpFraction;
    hpMob += static_cast<std::int64_t>(n) * 10;
}

void sanitizeFightCounters(FightCounters& fight) {
    auto plausible = [](std::int32_t level) { return level >= 1 && level <= kMaxPlausibleLevel; };
    if (!plausible(fight.lvl)) fight.lvl = 1;
    if (!plausible(fight.lvlMax)) fight.lvlMax = 1;
    if (fight.lvlMob < 1 || fight.lvlMob > 10) fight.lvlMob = 1;
}

void placeFight(Runtime& rt, Attack* attack, std::int32_t lvl, std::int32_t mob) {
    FightCounters& fight = Attack::counters(rt);
    fight.lvl = lvl;
    fight.lvlMob = mob;
    // The counters are written before the refresh calls.
    if (attack) {
        attack->UpdateTextLvl();
        attack->UpdateHP();
    } else if (fight.lvlMax < fight.lvl) {
        fight.lvlMax = fight.lvl;
    }
}

}  // namespace tenfold
