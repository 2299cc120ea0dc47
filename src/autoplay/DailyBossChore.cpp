#include "autoplay/DailyBossChore.h"

#include <cmath>

#include "boss/AttackDaylyBoss.h"
#include "boss/BossRules.h"
#include "core/DamageValues.h"
#include "core/GameInfo.h"

namespace tenfold::autoplay {
namespace {

constexpr const char* kArena = "Canvas/BossRoom/Arena";

bool canWin(PlayerHands& hands, const AttackDaylyBoss& boss, const PlayContext& context) {
    GameInfo* info = hands.rt().instance<GameInfo>();
    const DamageValues& damage = hands.rt().statics<DamageValues>();
    const std::uint64_t artifact3 = info && info->Artifacts.size() > 3 ? info->Artifacts[3].lvlNow : 0;
    const BigNum hp = boss::BossHP(boss.lvl, artifact3);
    BigNum perSecond = damage.DPC;
    perSecond *= static_cast<long>(std::floor(context.tapsPerSecond));
    perSecond += damage.DPS;
    return perSecond * static_cast<long>(boss::kAttemptSeconds) >= hp * DailyBossChore::kSafetyFactor;
}

}  // namespace

void DailyBossChore::run(PlayerHands& hands, const PlayContext& context) {
    auto* boss = hands.component<AttackDaylyBoss>(kArena);
    busy_ = false;
    if (!boss) return;
    if (boss->isFighting) {
        busy_ = true;
        return;
    }
    const bool win = canWin(hands, *boss, context);
    const std::string arena = kArena;
    if (hands.shown(arena + "/BuyPanel") || hands.shown(arena + "/BuyPanelNoTime")) {
        // In the room after an attempt: another one if it can be won and paid, or back to the fight.
        if (win && (hands.press(arena + "/BuyPanel/Again") || hands.press(arena + "/BuyPanelNoTime/Again")) &&
            boss->isFighting) {
            busy_ = true;
            return;
        }
        finish(hands);
        return;
    }
    if (!win || hands.shown(arena)) return;
    if (hands.openTab("Boss")) {
        hands.press("Canvas/Panels/Boss/Fight");
        // Refused (too little gold): the panel is closed and the chore comes back later.
        busy_ = boss->isFighting;
        if (!busy_) hands.closeTab("Boss");
        return;
    }
    // A day already fought opens the room with its buy panel instead: the next run, a second
    // later, decides there.
    busy_ = true;
}

void DailyBossChore::finish(PlayerHands& hands) {
    auto* boss = hands.component<AttackDaylyBoss>(kArena);
    if (boss && boss->isFighting) return;
    const std::string arena = kArena;
    if (!hands.press(arena + "/BuyPanel/Leave")) hands.press(arena + "/BuyPanelNoTime/Leave");
    hands.closeTab("Boss");
}

}  // namespace tenfold::autoplay
