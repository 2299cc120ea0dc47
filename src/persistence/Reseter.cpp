#include "persistence/Reseter.h"

#include "combat/Attack.h"
#include "combat/Damage.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "persistence/Save.h"
#include "platform/Runtime.h"
#include "rewards/VipSystem.h"

namespace tenfold {

void Reseter::ResetAll() {
    Runtime& rt = runtime();
    GameInfo* game = rt.instance<GameInfo>();
    ProgressInfo* progress = rt.instance<ProgressInfo>();

    if (game) {
        for (auto& slot : game->Heroes) {
            Hero h = slot;
            h.lvlNow = 0;  // the tap hero too; a new game would start it at 1
            h.rarity = 0;
            h.isBought = false;
            h.priceShardsHave = 0;
            h.isBoughtDonate = false;
            slot = std::move(h);
        }
        for (auto& slot : game->Artifacts) {
            Artifact a = slot;
            a.lvlNow = 0;
            slot = std::move(a);
        }
    }
    if (progress) {
        for (auto& slot : progress->Achievements) {
            Achievement a = slot;
            a.lvlNow = 0;
            slot = std::move(a);
        }
        for (std::size_t i = 0; i < ProgressInfo::kCounterKeys.size(); ++i) progress->counter(i) = 0;
    }
    if (game) {
        Money purse = game->money;
        purse.gold = 0;
        purse.ore = 0;
        purse.silver = 10;
        purse.ether = 0;
        purse.entities = 0;
        purse.entitiesInactive = 0;
        game->money = purse;
    }

    FightCounters& fight = Attack::counters(rt);
    fight.lvl = 1;
    fight.lvlMob = 1;

    rt.prefs().setInt("isEntitiesDrop", 104);
    rt.prefs().setInt("isEntitiesDropBoss", 104);

    if (attack) {
        attack->UpdateHP();
        attack->UpdateTextLvl();
    }
    if (VipSystem* vip = rt.instance<VipSystem>()) {
        vip->vipLvl = 0;
        vip->etherConverted = 0;
    }
    if (game) {
        game->elevations = 0;
        game->elevationsInfo = 0;
    }
    RecountDPS(rt);
    RecountDPC(rt);
    if (Save* save = Save::beside(rt)) save->SaveGame();
}

void Reseter::CleanAll() {
    runtime().prefs().deleteAll();
}

}  // namespace tenfold
