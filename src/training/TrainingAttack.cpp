/*
 * Runs the tutorial fight from first enemy to scene change. StandGame sets up an enemy and starts
 * the DPS tick; taps and ticks lower its HP until kill() advances the counters and hands over to
 * Respawn, which pays silver, shows hints and brings the next enemy. Every tenth enemy is a boss
 * with a timer, and running out of time sends the player back to the first enemy of the level.
 * `isDead` guards the gaps: while it is set, taps and ticks do nothing.
 */
#include "training/TrainingAttack.h"

#include <cmath>

#include "combat/EnemyModels.h"
#include "combat/FonChanger.h"
#include "combat/TapEffect.h"
#include "platform/PrefStore.h"
#include "platform/Runtime.h"

namespace tenfold {

TrainingCounters& TrainingAttack::counters(Runtime& rt) {
    return rt.statics<TrainingCounters>();
}

void TrainingAttack::onCreated() {
    // The tutorial starts over each time it opens, in the same process too.
    counters(runtime()) = TrainingCounters{};
}

void TrainingAttack::onShown() {
    isDead = true;  // no enemy stands until StandGame has set it up
    startRoutine(StandGame());
}

// Only the tick is cancelled here; StandGame schedules it afresh at the next showing.
void TrainingAttack::onHidden() {
    cancelScheduled("DPS");
}

// The purse and damage labels are refreshed each frame, so code that changes those values need not
// touch them.
void TrainingAttack::onFrame() {
    if (_gold) _gold->text = std::to_string(gold);
    if (_silver) _silver->text = std::to_string(silver);
    if (_ether) _ether->text = std::to_string(ether);
    if (clickText) clickText->text = std::to_string(heroDmg);
    if (dpsText) dpsText->text = std::to_string(simonDmg);
}

Routine TrainingAttack::StandGame() {
    co_await waitScaled(0.3);
    UpdateTextLvl();
    if (heroLvlText) heroLvlText->text = std::to_string(heroLvl);
    if (heroDmgText) heroDmgText->text = std::to_string(heroDmg);
    if (simonLvlText) simonLvlText->text = std::to_string(simonLvl);
    if (simonDmgText) simonDmgText->text = std::to_string(simonDmg);
    MobType();
    SetActiveNeedMob();
    UpdateHP();
    isDead = false;
    // Cancelled first so that showing the scene again leaves one tick running, not two. The first
    // tick comes after 0.3 s, the rest every 0.1 s.
    cancelScheduled("DPS");
    scheduleRepeating("DPS", 0.3, 0.1, [this] { DPS(); });
    TrainingCounters& c = counters(runtime());
    if (c.lvlMax < c.lvl) c.lvlMax = c.lvl;
}

// Gives the current enemy full HP, and a boss its timer. Any earlier timer is stopped first, so
// two can't count `_timeCount` down together.
void TrainingAttack::UpdateHP() {
    const TrainingCounters& c = counters(runtime());
    enemy::playStand(_Anim, _mobType);
    stopRoutine(timerRoutine);
    timerRoutine = 0;
    if (c.lvlMob % 10 != 0) {
        enemyHP = 10;
        show(_time, false);
        show(_protect, false);
    } else {
        enemyHP = 100;
        _timeCount = 30;
        timerRoutine = startRoutine(BossTimer());
    }
    enemyHPNow = enemyHP;
    UpdateTextLvl();
    showHp();
}

void TrainingAttack::showHp() {
    if (_hp)
        if (Slider* s = _hp->getComponent<Slider>())
            s->value = enemyHPNow > 0 ? enemy::hpFraction(std::log(enemyHPNow), std::log(enemyHP)) : 0.0f;
    if (_hpText) _hpText->text = std::to_string(std::max(enemyHPNow, 0));
}

void TrainingAttack::UpdateTextLvl() {
    const TrainingCounters& c = counters(runtime());
    if (_lvlText) _lvlText->text = std::to_string(c.lvl);
    if (_mobText) _mobText->text = std::to_string(c.lvlMob);
}

void TrainingAttack::MobType() {
    _mobType =
        enemy::chooseModel(runtime().random(), counters(runtime()).lvlMob, static_cast<int>(_mobs.size()));
}

// Call after MobType, since it shows the model that `_mobType` selects.
void TrainingAttack::SetActiveNeedMob() {
    enemy::showModel(_mobs, _icon, _icons, _mobType);
}

void TrainingAttack::spawnEffect(SceneObject* templ) {
    spawnAtPointer(runtime(), templ, effectParent ? *effectParent : object());
}

void TrainingAttack::PlayerAttack() {
    if (isDead) return;
    spawnEffect(effectAttack);
    startPlayerAttack -= 1;
    // Tests for exactly zero, so with the default of 5 the hints switch on the fifth hit and not
    // again on later ones.
    if (startPlayerAttack == 0) {
        show(startPlayerAttackInfo, true);
        show(startPlayerAttackTryToHit, false);
    }
    enemy::playClip(_Anim, _mobType, "Damage", "damage", false);
    enemyHPNow -= heroDmg;
    if (enemyHPNow <= 0) {
        kill();
        return;
    }
    showHp();
    // `isStand` is false while a StandAnim is waiting, so quick taps don't pile up routines.
    if (isStand) standRoutine = startRoutine(StandAnim());
}

void TrainingAttack::DPS() {
    if (isDead) return;
    enemyHPNow -= simonDmg / 10;  // whole tenths only: a damage below 10 removes nothing
    showHp();
    if (enemyHPNow <= 0) kill();
}

void TrainingAttack::kill() {
    TrainingCounters& c = counters(runtime());
    enemyHPNow = 0;
    showHp();
    c.lvlMob += 1;
    if (_mobText) _mobText->text = std::to_string(c.lvlMob);
    // Beating the boss takes `lvlMob` from 10 to 11, which wraps to 1 and raises the level by one.
    if (c.lvlMob > 10) {
        c.lvlMob = 1;
        c.lvl += 1;
        if (c.lvlMax < c.lvl) c.lvlMax = c.lvl;
        if (fonChanger) fonChanger->Change();
    }
    UpdateTextLvl();
    // Ends the boss timer, so a beaten boss can't time out afterwards. It also cuts off StandAnim
    // before that sets `isStand` back, hence the reset below. Respawn must be started after this
    // line or it would be stopped too.
    stopAllRoutines();
    timerRoutine = 0;
    standRoutine = 0;
    isStand = true;
    startRoutine(Respawn());
}

Routine TrainingAttack::Respawn() {
    isDead = true;
    silver += kKillSilver;
    startPlayerKill += 1;
    if (startPlayerKill == 1) show(startPlayerNeedDiedInfo, true);
    // Three kills pay 3 × 10 silver, which covers the hero's price of 30.
    if (startPlayerKill == 3) {
        if (upgradeButton) upgradeButton->interactable = true;
        show(startPlayerNeedDiedUpgradeInfo, true);
    }
    startPlayerNeedSilver += kKillSilver;
    // Counts silver earned, not silver held. The threshold is met at the eighth kill; from an
    // empty purse, 80 less the hero's 30 leaves 50, Simon's price.
    if (startPlayerNeedSilver >= kShopHintSilver && heroLvl > 1 && simonLvl == 0) {
        show(TryOpenShop, true);
        if (upgradeButton) upgradeButton->interactable = true;
        show(upgradeSimon, true);
        show(playerCanBuySimon, true);
    }
    // MobType overwrites `_mobType` below, but the fallen model is still needed for enemy::rise.
    const int died = _mobType;
    enemy::playClip(_Anim, died, "Death", "dead", false);
    co_await waitReal(0.5);
    MobType();
    SetActiveNeedMob();
    enemy::rise(_Anim, died);
    co_await waitReal(0.6);
    enemy::playStand(_Anim, _mobType);
    // HP is refilled before `isDead` is cleared, so no hit lands on the old enemy's zero HP.
    UpdateHP();
    isDead = false;
}

// Checks every 0.1 s of real time whether the hit clip has ended, then returns the model to its
// stand clip.
Routine TrainingAttack::StandAnim() {
    isStand = false;
    for (;;) {
        co_await waitReal(0.1);
        if (enemy::clipDone(_Anim, _mobType)) {
            enemy::playStand(_Anim, _mobType);
            isStand = true;
            co_return;
        }
    }
}

// Counts down in scaled time and moves the slider, so 15 s left shows as 0.5. On timeout `lvlMob`
// returns to 1 while `lvl` stays.
Routine TrainingAttack::BossTimer() {
    show(_time, true);
    show(_protect, true);
    while (_timeCount > 0) {
        co_await waitScaled(0.1);
        _timeCount -= 0.1f;
        if (_time)
            if (Slider* s = _time->getComponent<Slider>()) s->value = _timeCount / 30.0f;
    }
    show(_time, false);
    show(_protect, false);
    counters(runtime()).lvlMob = 1;
    MobType();
    SetActiveNeedMob();
    // Cleared before UpdateHP, which stops the routine under this id and would otherwise stop the
    // very one that is running.
    timerRoutine = 0;
    UpdateHP();
}

void TrainingAttack::UpgradeHero() {
    // The hero starts at level 1 and is refused above it, so the upgrade can be bought once.
    if (silver < kHeroPrice || heroLvl > 1) return;
    heroLvl += 1;
    heroDmg += 1;
    silver -= kHeroPrice;
    if (heroLvlText) heroLvlText->text = std::to_string(heroLvl);
    if (heroDmgText) heroDmgText->text = std::to_string(heroDmg);
    show(upgradeHero, true);
    if (upgradeButton) upgradeButton->interactable = false;
}

void TrainingAttack::UpgradeSimon() {
    if (silver < kSimonPrice || simonLvl > 1) return;
    silver -= kSimonPrice;
    simonLvl += 1;
    simonDmg += 1;
    if (simonLvlText) simonLvlText->text = std::to_string(simonLvl);
    if (simonDmgText) simonDmgText->text = std::to_string(simonDmg);
    show(playerAfterBuySimon, true);
    if (upgradeButton) upgradeButton->interactable = false;
}

void TrainingAttack::Load() {
    if (loading_) return;  // one press: a second would load the loader twice
    loading_ = true;
    runtime().prefs().setInt(kFirstStartKey, 0);
    runtime().loadSceneAsync(0);
}

}  // namespace tenfold
