/*
 * Reaches the ten counter fields by number, so that a loop can read or clear them in the order of
 * kKeys.
 */
#include "goals/QuestsLog.h"

#include <algorithm>

namespace tenfold {

// Entry i has to be the field that kKeys[i] names.
std::int32_t& QuestsLog::counter(std::size_t index) {
    std::int32_t* all[10] = {&clickCount,
                             &critCount,
                             &enemyDeadCount,
                             &bossDeadCount,
                             &boughtChestWithHeroesForOre,
                             &boughtChestWithHeroesForGold,
                             &heroUpgradeCount,
                             &elevationCount,
                             &bossDailyDeadCount,
                             &timeScrollerCount};
    // An index past 9 is clamped: 12 gives timeScrollerCount.
    return *all[std::min<std::size_t>(index, 9)];
}

void QuestsLog::Clean() {
    for (std::size_t i = 0; i < kKeys.size(); ++i) counter(i) = 0;
}

}  // namespace tenfold
