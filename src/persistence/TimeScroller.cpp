#include "persistence/TimeScroller.h"

#include <algorithm>

#include "combat/Attack.h"
#include "combat/Damage.h"
#include "combat/Drop.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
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
    if (running_ || !isActive()) return;
    GameInfo* game = runtime().instance<GameInfo>();
    if (!game) return;
    Money purse = game->money;
    const BigNum gold = purse.gold;
    if (gold < kGoldPrice) return;
    purse.gold = gold - kGoldPrice;
    game->money = purse;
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
    if (QuestsLog* quests = rt.instance<QuestsLog>()) quests->timeScrollerCount += 1;
    if (waitScreen) waitScreen->setActive(true);
    timeTranslate = kTimeSkipSeconds;
    timeTranslateNow = 0;
    drop = rt.instance<Drop>();
    FightCounters start = Attack::counters(rt);
    sanitizeFightCounters(start);
    lvlNow = start.lvl;
    mobNow = start.lvlMob;
    dps = Damage::values(rt).DPS;
    BigNum giveAllSilver;
    std::int32_t demonDeadCount = 0;
    setEnemyModel(lvlNow, hpPow, hpFraction, hpMob);
    co_await waitScaled(0.25);

    // As at start-up, a value of no damage (or below, which the damage model never gives) walks
    // nothing.
    if (dps > 0) {
        const BigNum bossReach = dps * timeBoss;
        const BigNum oneSecond = 1;
        EntityChecks entities(drop);
        while (timeTranslateNow <= timeTranslate) {
            for (std::int32_t i = mobNow; i <= 10; ++i) {
                if (i == 10) {
                    // The boss as the live fight has it (without the artifact that shrinks it); the
                    // normal enemies after a failed attempt keep this HP until a boss dies.
                    hpMob = Attack::EnemyBase(lvlNow) * 10;
                    const BigNum bossHp = hpMob * 10;
                    if (bossReach >= bossHp) {
                        entities.kill(lvlNow, mobNow);
                        if (drop) giveAllSilver += drop->DropSilver(false, bossHp, lvlNow);
                        lvlNow += 1;
                        mobNow = 1;
                        demonDeadCount += 1;
                        timeTranslateNow += std::max(oneSecond, bossHp / dps);
                        MobHPUpdate();
                    } else {
                        mobNow = 1;
                        timeTranslateNow += kBossSeconds;
                    }
                } else {
                    timeTranslateNow += std::max(oneSecond, hpMob / dps);
                    entities.kill(lvlNow, mobNow);
                    mobNow += 1;
                    demonDeadCount += 1;
                    if (timeTranslateNow > timeTranslate) break;  // this kill counts, its silver does not
                    if (drop) giveAllSilver += drop->DropSilver(false, hpMob, lvlNow);
                }
                if (timeTranslateNow > timeTranslate) break;
            }
        }
    }
    co_await waitScaled(0.25);

    if (ProgressInfo* progress = rt.instance<ProgressInfo>()) {
        progress->DemonSlayer(BigNum(demonDeadCount));
        progress->SilverBag();
        progress->Thrifty(giveAllSilver);
    }
    if (GameInfo* game = rt.instance<GameInfo>()) {
        game->money.add(&Money::silver, giveAllSilver);
    }
    placeFight(rt, attack, lvlNow, mobNow);
    if (Save* save = Save::beside(rt)) save->SaveGame();
    running_ = false;
    if (waitScreen) waitScreen->setActive(false);
}

}  // namespace tenfold
