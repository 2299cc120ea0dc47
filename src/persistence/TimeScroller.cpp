/*
 * Runs a time skip as a routine: it takes the fight's position and damage, walks the fight without
 * a screen, then grants the result, asks for a save and fills the summary. running_ spans the
 * whole routine and is what turns further requests away. Two waits split the routine, and the
 * fight receives nothing until the second has passed, so a skip ended earlier leaves no partial
 * grant.
 */
#include "persistence/TimeScroller.h"

#include "combat/Attack.h"
#include "combat/Damage.h"
#include "combat/Drop.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/SaveRequest.h"
#include "goals/QuestsLog.h"
#include "persistence/FightWalk.h"
#include "persistence/OfflinePanel.h"
#include "persistence/Save.h"
#include "persistence/Simulation.h"
#include "platform/Runtime.h"

namespace tenfold {

void TimeScroller::onHidden() {
    // The runtime has stopped the routine: the skip ends without its result.
    if (!running_) return;
    running_ = false;
    if (waitScreen) waitScreen->setActive(false);
}

void TimeScroller::CalculateForMoney() {
    // Both refusals come before the gold is taken, since an inactive object would start no routine
    // for it.
    if (running_ || !isActive()) return;
    GameInfo& game = gameContext(runtime()).get<GameInfo>();
    Money purse = game.money;
    const BigNum gold = purse.gold;
    if (gold < kGoldPrice) return;
    purse.gold = gold - kGoldPrice;
    game.money = purse;
    Calculate();
}

bool TimeScroller::Calculate() {
    if (running_) return false;
    running_ = true;
    if (startRoutine(CalculateTime()) == 0 && running_) {
        running_ = false;  // an inactive object runs no routine
        return false;
    }
    return true;
}

void TimeScroller::MobHPUpdate() {
    advanceEnemyModel(lvlNow, hpPow, hpFraction, hpMob);
}

Routine TimeScroller::CalculateTime() {
    Runtime& rt = runtime();
    const GameContext game = gameContext(rt);
    game.get<QuestsLog>().timeScrollerCount += 1;
    if (waitScreen) waitScreen->setActive(true);
    timeTranslate = kTimeSkipSeconds;
    timeTranslateNow = 0;
    drop = &game.get<Drop>();
    FightCounters start = Attack::counters(rt);
    sanitizeFightCounters(start);
    lvlNow = start.lvl;
    mobNow = start.lvlMob;
    dps = Damage::values(rt).DPS;
    // The walk starts from the position and damage read above, even if the fight goes on during
    // the waits.
    FightWalk walk(WalkRules::timeSkip(timeBoss), *drop, start, dps, hpPow, hpFraction, hpMob);
    // run() does not yield, so this wait gives the wait screen frames to appear first.
    co_await waitScaled(0.25);

    const WalkResult result = walk.run();
    lvlNow = result.lvl;
    mobNow = result.mob;
    timeTranslateNow = result.seconds;
    co_await waitScaled(0.25);

    walk.grant(rt, attack, result);
    requestSave(rt);
    running_ = false;
    if (waitScreen) waitScreen->setActive(false);
    if (OfflinePanel* panel = summary.get()) {
        OfflineReport report;
        report.ready = true;
        report.timeSkip = true;
        report.seconds = kTimeSkipSeconds;
        report.kills = result.kills;
        report.levels = result.lvl - start.lvl;
        report.silver = result.silver;
        report.stuckAtBoss = result.lostBossLevel;
        panel->Show(report);
    }
}

}  // namespace tenfold
