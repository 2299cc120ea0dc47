/*
 * Binds the boss components' fields and actions to the names scene layouts use. A member can be
 * renamed freely, but changing a string means changing the layouts that use it. The fight and the
 * room are bound to each other, so each can reach the other through its pointer.
 */
#include "boss/BossComponents.h"

#include "boss/AttackDaylyBoss.h"
#include "boss/BossPanels.h"
#include "boss/BossWarning.h"
#include "boss/NeedRoom.h"
#include "combat/FightWiring.h"
#include "heroes/DeadCountStarter.h"
#include "localization/LocalizedText.h"

namespace tenfold {

void registerBossComponents(ComponentFactory& factory) {
    auto room = factory.add<AttackDaylyBoss>("AttackDaylyBoss");
    // The chain goes on from what wireFightParts returns, so that call must stay first. The three
    // actions take no arguments and check their own state: BuyBoss returns if the gold is short,
    // and TakeRarityStep emits nothing when no step waits.
    wireFightParts(room)
        .component<NeedRoom>("needRoom", &AttackDaylyBoss::needRoom)
        .component<DeadCountStarter>("deadCountStarter", &AttackDaylyBoss::deadCountStarter)
        .object("_rarityUpgradePanel", &AttackDaylyBoss::_rarityUpgradePanel)
        .component<LocalizedText>("_rewardText", &AttackDaylyBoss::_rewardText)
        .object("_bossBuyPanel", &AttackDaylyBoss::_bossBuyPanel)
        .object("_bossBuyPanelNoTime", &AttackDaylyBoss::_bossBuyPanelNoTime)
        .component<Label>("costText", &AttackDaylyBoss::costText)
        .object("_bossMainBuyPanel", &AttackDaylyBoss::_bossMainBuyPanel)
        .component<EnemyAnimation>("_Anim", &AttackDaylyBoss::_Anim)
        .object("effectCrit", &AttackDaylyBoss::effectCrit)
        .action("BuyBoss", &AttackDaylyBoss::BuyBoss)
        .action("PlayerAttack", &AttackDaylyBoss::PlayerAttack)
        .action("TakeRarityStep", &AttackDaylyBoss::TakeRarityStep);

    // OpenBossRoom is not among these actions: BuyBoss calls it after the price is paid, so this
    // list gives a layout no way into the room without a purchase.
    factory.add<NeedRoom>("NeedRoom")
        .object("_openBossPanel", &NeedRoom::_openBossPanel)
        .object("_boss", &NeedRoom::_boss)
        .object("_bossStat", &NeedRoom::_bossStat)
        .object("_enemy", &NeedRoom::_enemy)
        .object("_enemyStat", &NeedRoom::_enemyStat)
        .object("_transition", &NeedRoom::_transition)
        .component<AttackDaylyBoss>("attackDaylyBoss", &NeedRoom::attackDaylyBoss)
        .action("OpenBossPanel", &NeedRoom::OpenBossPanel)
        .action("OpenEnemyRoom", &NeedRoom::OpenEnemyRoom);

    factory.add<BossTab>("BossTab").component<NeedRoom>("needRoom", &BossTab::needRoom);
    factory.add<BossLevel>("BossLevel").component<Label>("levelText", &BossLevel::levelText);
    factory.add<BossWarning>("BossWarning")
        .component<Label>("warningText", &BossWarning::warningText)
        .object("note", &BossWarning::note);
    // This isDead is a number on BossHp with bounds 0 and 1, separate from the bool
    // AttackDaylyBoss::isDead.
    factory.add<BossHp>("BossHp")
        .component<AttackDaylyBoss>("attackDaylyBoss", &BossHp::attackDaylyBoss)
        .number("isDead", &BossHp::isDead, 0, 1);
    factory.add<BossComplexity>("BossComplexity")
        .component<Label>("complexityText", &BossComplexity::complexityText);
    factory.add<BossPrice>("BossPrice").component<Label>("priceText", &BossPrice::priceText);
    // Not the attempt's 30-second clock: that is the routine AttackDaylyBoss::BossTimer, which
    // moves a slider.
    factory.add<BossTimer>("BossTimer")
        .component<Label>("timerHoursText", &BossTimer::timerHoursText)
        .component<Label>("timerMinText", &BossTimer::timerMinText)
        .component<Label>("timerSecText", &BossTimer::timerSecText);
}

}  // namespace tenfold
