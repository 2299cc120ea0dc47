/*
 * Estimates the damage of a whole attempt and shows a warning when it falls short of the next
 * boss's HP. Check() reads the level, damage values and tap rate afresh on each run, so the
 * warning follows changes in them while the panel stays open.
 */
#include "boss/BossWarning.h"

#include <algorithm>
#include <cmath>

#include "boss/BossRules.h"
#include "core/ContentSlots.h"
#include "core/DamageValues.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/NumberDisplay.h"
#include "core/RecentTaps.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

// With DPS 100, DPC 10 and 5 taps a second: 100 x 30 + 10 x 15000 / 100 = 4500. Dividing last
// keeps the rounding loss below one point.
BigNum BossWarning::ExpectedDamage(const BigNum& dps, const BigNum& dpc, double tapsPerSecond) {
    // Taps over the attempt, whole: the rate in hundredths keeps the product in integers.
    const auto hundredths = static_cast<std::int64_t>(std::llround(std::max(0.0, tapsPerSecond) * 100));
    const auto seconds = static_cast<std::int64_t>(boss::kAttemptSeconds);
    return dps * BigNum(seconds) + dpc * BigNum(hundredths * seconds) / BigNum(100);
}

void BossWarning::onShown() {
    Check();
    // Showing the panel again while the tick is still scheduled must not add a second one.
    if (!isScheduled("Check")) scheduleRepeating("Check", 1.0, 1.0, [this] { Check(); });
}

void BossWarning::Check() {
    Runtime& rt = runtime();
    const GameInfo& game = gameContext(rt).get<GameInfo>();
    const std::uint64_t art3 =
        game.Artifacts.size() > kArtifactBossShrink ? game.Artifacts[kArtifactBossShrink].lvlNow : 0;
    const BigNum hp = boss::BossHP(boss::StoredLevel(rt.prefs()), art3);
    const DamageValues& d = rt.statics<DamageValues>();
    const double rate = rt.statics<RecentTaps>().perSecond(rt.clock().realTime()).value_or(kTapsBeforeAny);
    const BigNum expected = ExpectedDamage(d.DPS, d.DPC, rate);
    // Damage exactly equal to the HP counts as a win.
    const bool lost = expected < hp;
    if (note) note->setActive(!lost);
    if (!warningText) return;
    warningText->text = lost ? LocalizationManager::GetTranslateWith(
                                   rt, "Boss_Warning", {ShownNumber(rt, expected), ShownNumber(rt, hp)})
                             : std::string();
}

}  // namespace tenfold
