/*
 * Rolls one tap against a critical chance built from a base of 20 plus an artifact and a skill. A
 * failed roll returns dpc untouched; a critical hit sums its percentage from heroes, artifact,
 * achievement and kill contract, and applies it to dpc.
 */
#include "combat/CriticalHit.h"

#include <algorithm>
#include <cstdint>

#include "core/ContentSlots.h"
#include "core/DamageValues.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "platform/Runtime.h"

namespace tenfold {

BigNum CriticalHitDamage(Runtime& rt, const BigNum& dpc, const std::function<void(bool critical)>& showHit) {
    const GameContext ctx(rt);
    const GameInfo& game = ctx.get<GameInfo>();
    ProgressInfo& progress = ctx.get<ProgressInfo>();
    const DamageValues& dv = rt.statics<DamageValues>();
    // A list shorter than the formula's index (a test's own content) reads as level 0 there.
    auto heroLevel = [&](std::size_t s) { return s < game.Heroes.size() ? game.Heroes[s].lvlNow : 0; };
    auto artifactLevel = [&](std::size_t i) -> std::uint64_t {
        return i < game.Artifacts.size() ? game.Artifacts[i].lvlNow : 0;
    };

    std::int64_t chance = 20;
    if (const auto level = artifactLevel(kArtifactCritChance); level != 0)
        chance = 20 + static_cast<std::int64_t>(std::min<std::uint64_t>(level, 1000));
    if (dv.isAccurateThrow) chance += 50;
    // With a chance of 20, a roll of 20 is critical and 21 is not; at 100 or more, no roll can
    // fail.
    if (rt.random().range(0, 100) > chance) {
        showHit(false);
        return dpc;
    }
    ctx.get<QuestsLog>().critCount += 1;
    BigNum m = heroLevel(kSlotCritBaseHero) >= 150 ? 125 : 50;
    if (heroLevel(kSlotCritBonusHero) >= 150) m += 120;
    if (const auto level = artifactLevel(kArtifactCritDamage); level != 0) m += BigNum(level) * 10;
    static constexpr long kAchievementBonus[6] = {20, 30, 50, 100, 150, 200};
    const std::uint64_t whatWasIt = progress.Achievements.size() > kAchievementWhatWasIt
                                        ? progress.Achievements[kAchievementWhatWasIt].lvlNow
                                        : 0;
    if (whatWasIt >= 1 && whatWasIt <= 6) m += kAchievementBonus[whatWasIt - 1];
    if (dv.isKillContract) m += 200;
    // Dividing first drops the last two digits: a dpc of 1050 at 245 percent gives 10 * 245 =
    // 2450. The achievement's level was read before WhatWasIt() runs, so whatever that call
    // changes counts from the next critical hit.
    BigNum result = dpc / BigNum(100);
    result *= m;
    showHit(true);
    progress.WhatWasIt();
    return result;
}

}  // namespace tenfold
