/*
 * Ties what a boss fight leaves behind to two signals, both connected at creation. Both handlers
 * work on the shared BossRecord: a load settles an attempt and then offers a waiting step, and a
 * step taken lowers the count.
 */
#include "boss/BossKeeper.h"

#include <algorithm>

#include "boss/AttackDaylyBoss.h"
#include "boss/BossRules.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/GameSignals.h"
#include "core/RarityRewards.h"
#include "core/SaveRequest.h"
#include "heroes/Rarity.h"
#include "platform/Runtime.h"

namespace tenfold {

void BossKeeper::onCreated() {
    Runtime& rt = runtime();
    loaded_ = rt.statics<GameSignals>().gameLoaded.connect([&rt](std::int64_t secondsAway) {
        boss::SettleQuitAttempt(rt, secondsAway);
        OfferWaitingStep(rt);
    });
    stepTaken_ = rt.statics<RarityRewards>().stepTaken.connect([&rt] {
        BossRecord& record = rt.statics<BossRecord>();
        // The signal may come when no boss step waits; 0 - 1 is then held at 0.
        record.rarityStepsWaiting = std::max(record.rarityStepsWaiting - 1, 0);
    });
}

void BossKeeper::OfferWaitingStep(Runtime& rt) {
    if (rt.statics<BossRecord>().rarityStepsWaiting <= 0) return;
    AttackDaylyBoss* fight = rt.findComponent<AttackDaylyBoss>();
    if (!fight || !fight->_rarityUpgradePanel) return;
    // With no hero able to take it, the step stays counted and no panel opens.
    if (Rarity::Candidates(gameContext(rt).get<GameInfo>().Heroes).empty()) return;
    fight->ShowRewardPanel();
}

}  // namespace tenfold
