#include "persistence/Simulation.h"

#include <limits>

namespace tenfold {
namespace {

unsigned long levelsAboveFirst(std::int32_t level) { return level > 1 ? static_cast<unsigned long>(level - 1) : 0; }

}  // namespace

void setEnemyModel(std::int32_t level, BigNum& hpPow, BigNum& hpFraction, BigNum& hpMob) {
    const unsigned long n = levelsAboveFirst(level);
    hpPow = pow(BigNum(160), n);
    hpFraction = pow(BigNum(10), 2 * n);
    hpMob = hpPow / hpFraction;
    hpMob += static_cast<std::int64_t>(n) * 10;
}

void advanceEnemyModel(std::int32_t newLevel, BigNum& hpPow, BigNum& hpFraction, BigNum& hpMob) {
    const unsigned long n = levelsAboveFirst(newLevel);
    hpPow *= 160;
    hpFraction = pow(BigNum(10), 2 * n);
    hpMob = hpPow / hpFraction;
    hpMob += static_cast<std::int64_t>(n) * 10;
}

std::int64_t addKillTime(std::int64_t used, const BigNum& hp, const BigNum& dps) {
    const std::int64_t seconds = std::max<std::int64_t>(1, (hp / dps).toInt64());
    if (used > std::numeric_limits<std::int64_t>::max() - seconds) return std::numeric_limits<std::int64_t>::max();
    return used + seconds;
}

void sanitizeFightCounters(FightCounters& fight) {
    auto plausible = [](std::int32_t level) { return level >= 1 && level <= kMaxPlausibleLevel; };
    if (!plausible(fight.lvl)) fight.lvl = 1;
    if (!plausible(fight.lvlMax)) fight.lvlMax = 1;
    if (fight.lvlMob < 1 || fight.lvlMob > 10) fight.lvlMob = 1;
}

}  // namespace tenfold
