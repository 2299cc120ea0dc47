/*
 * Runs the main fight as a loop: StandGame or Restart puts up an enemy, PlayerAttack and DPS lower
 * enemyHPNow, and at zero or less killSequence moves the shared FightCounters on and starts
 * Respawn, which pays the silver and puts up the next one. Each set-up goes through MobType,
 * SetActiveNeedMob and UpdateHP in that order, since the later two use the model chosen first.
 * isDead closes the gap between enemies: taps and ticks deal no damage while it is set. A boss
 * that outlives BossTimer sends the fight back to the level's first enemy.
 */
#include "combat/Attack.h"

#include <cmath>

#include "combat/CriticalHit.h"
#include "combat/Damage.h"
#include "combat/Drop.h"
#include "combat/EnemyModels.h"
#include "combat/FloatingNumbers.h"
#include "combat/FonChanger.h"
#include "combat/TapEffect.h"
#include "core/ContentSlots.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/GameSignals.h"
#include "core/NumberDisplay.h"
#include "core/RecentTaps.h"
#include "core/SaveRequest.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "platform/Runtime.h"
#include "rewards/Sales.h"

namespace tenfold {
namespace {

BigNum powUi(unsigned long base, unsigned long exp) {
    mpz_class v;
    mpz_ui_pow_ui(v.get_mpz_t(), base, exp);
    return BigNum(std::move(v));
}

}  // namespace

FightCounters& Attack::counters(Runtime& rt) {
    return rt.statics<FightCounters>();
}

// 160^n / 10^(2n) is 1.6^n worked out in whole numbers and cut only once, at the division. Level
// 5: 1.6^4 = 6.55, so 6 + 4 = 10. The exponent is held at 0 for levels below 1, where lvl - 1
// would wrap as unsigned.
BigNum Attack::EnemyBase(std::int32_t lvl) {
    const auto n = static_cast<unsigned long>(lvl > 1 ? lvl - 1 : 0);
    BigNum base = powUi(160, n);
    base /= powUi(10, 2 * n);
    base += static_cast<std::int64_t>(lvl) - 1;
    return base;
}

// Stopping the routines first matters: a Respawn still waiting would otherwise change the model
// and HP again after this set-up.
void Attack::Restart() {
    stopAllRoutines();
    isDead = false;
    MobType();
    SetActiveNeedMob();
    UpdateHP();
    UpdateTextLvl();
}

void Attack::onShown() {
    // No enemy stands until the fight is set up: taps and ticks wait for StandGame.
    isDead = true;
    startRoutine(StandGame());
    if (!isScheduled("DPS")) scheduleRepeating("DPS", 1.0, 1.0, [this] { DPS(); });
}

void Attack::onHidden() {
    cancelScheduled("DPS");
}

Routine Attack::StandGame() {
    co_await waitScaled(0.3);
    UpdateTextLvl();
    drop = &gameContext(runtime()).get<Drop>();
    MobType();
    SetActiveNeedMob();
    UpdateHP();
    isDead = false;
    RecountDPC(runtime());
    // Ten ticks a second, to match DPS(), which takes a tenth of the heroes' damage each time.
    scheduleRepeating("DPS", 0.3, 0.1, [this] { DPS(); });
    FightCounters& c = counters(runtime());
    if (c.lvlMax < c.lvl) c.lvlMax = c.lvl;
}

void Attack::playClip(int model, const char* ordinary, const char* boss, bool looped) {
    enemy::playClip(_Anim, model, ordinary, boss, looped);
}

void Attack::playStand(int model) {
    enemy::playStand(_Anim, model);
}

// Every tenth enemy is a boss with ten times an ordinary one's HP: at level 5 the base of 10 gives
// 100 and 1000.
void Attack::UpdateHP() {
    FightCounters& c = counters(runtime());
    playStand(_mobType);
    if (c.lvlMob % 10 != 0) {
        enemyHP = EnemyBase(c.lvl);
        enemyHP *= 10;
        // A boss timer ends with its boss, whatever moved the fight on.
        stopRoutine(timerRoutine);
        timerRoutine = 0;
        if (_time) _time->setActive(false);
        if (_protect) _protect->setActive(false);
    } else {
        enemyHP = EnemyBase(c.lvl);
        enemyHP *= 100;
        _timeCount = 30;
        // One timer per boss: a second one would run the clock down twice as fast.
        stopRoutine(timerRoutine);
        timerRoutine = startRoutine(BossTimer());
    }
    enemyHPNow = enemyHP;
    const GameContext ctx(runtime());
    const GameInfo& game = ctx.get<GameInfo>();
    if (game.Artifacts.size() > kArtifactBossShrink && game.Artifacts[kArtifactBossShrink].lvlNow != 0 &&
        c.lvlMob % 10 == 0) {
        // Only the HP left is cut. enemyHP stays at the full value, which the bar measures against
        // and the silver drop is worked out from.
        enemyHPNow /= BigNum(100);
        enemyHPNow *= BigNum(100) - BigNum(game.Artifacts[kArtifactBossShrink].lvlNow);
    }
    if (c.lvl == 25 || c.lvl == 50 || c.lvl == 75 || c.lvl == 200) ctx.get<Sales>().CheckSales();
    if (c.lvlMax < c.lvl) c.lvlMax = c.lvl;
    if (_lvlText) _lvlText->text = std::to_string(c.lvl);
    if (_mobText) _mobText->text = std::to_string(c.lvlMob);
    showHp(enemyHPNow);
}

void Attack::showHp(const BigNum& left) {
    if (_hp && _hp != hpLookedUp_) {
        hpLookedUp_ = _hp;
        hpSlider_ = _hp->getComponent<Slider>();
    }
    if (_hp && hpSlider_) {
        // The enemy's full HP changes once an enemy; its logarithm is taken again only then.
        if (!lnKnown_ || enemyHP != lnOf_) {
            lnOf_ = enemyHP;
            enemyLn_ = enemyHP.ln();
            lnKnown_ = true;
        }
        hpSlider_->value = enemy::hpFraction(left.ln(), enemyLn_);
    }
    ShowNumberOn(runtime(), _hpText, left);
}

void Attack::UpdateTextLvl() {
    const FightCounters& c = counters(runtime());
    if (_lvlText) _lvlText->text = std::to_string(c.lvl);
    if (_mobText) _mobText->text = std::to_string(c.lvlMob);
}

void Attack::MobType() {
    const FightCounters& c = counters(runtime());
    _mobType = enemy::chooseModel(runtime().random(), c.lvlMob, static_cast<int>(_mobs.size()));
}

void Attack::SetActiveNeedMob() {
    enemy::showModel(_mobs, _icon, _icons, _mobType);
}

void Attack::addSilver(const BigNum& amount) {
    gameContext(runtime()).get<GameInfo>().money.add(&Money::silver, amount);
}

void Attack::PlayerAttack() {
    Runtime& rt = runtime();
    const GameContext ctx(rt);
    // Taps between enemies still reach Press() and Newbie(), but count neither as quest clicks nor
    // towards the tap rate.
    if (!isDead) ctx.get<QuestsLog>().clickCount += 1;
    progressInfo = &ctx.get<ProgressInfo>();
    progressInfo->Press();
    progressInfo->Newbie();
    if (isDead) return;
    rt.statics<RecentTaps>().note(rt.clock().realTime());
    const FightCounters& c = counters(rt);
    if (Drop::flags(rt).isGoldenFever && drop) addSilver(drop->DropSilver(true, enemyHP, c.lvl));
    playClip(_mobType, "Damage", "damage", false);
    enemyHPNow -= CriticalDamage(rt.statics<DamageValues>().DPC);
    // A tap that kills returns before StandAnim, so no stand pose is started over the death clip.
    // After one that does not, the bar waits for the next DPS tick to show the loss.
    if (enemyHPNow <= 0) {
        killSequence(true);
        return;
    }
    if (isStand) standRoutine = startRoutine(StandAnim());
}

void Attack::spawnEffect(SceneObject* templ) {
    spawnAtPointer(runtime(), templ, effectParent ? *effectParent : object());
}

// crit is a local taken by reference, so the callback has to run before CriticalHitDamage returns.
// A result of zero or less is replaced by the plain DPC.
BigNum Attack::CriticalDamage(const BigNum& dpc) {
    bool crit = false;
    const BigNum result = CriticalHitDamage(runtime(), dpc, [this, &crit](bool critical) {
        crit = critical;
        spawnEffect(critical ? effectCrit : effectAttack);
    });
    const BigNum dealt = result <= 0 ? dpc : result;
    if (floaters) floaters->Damage(dealt, crit);
    return dealt;
}

void Attack::DPS() {
    if (isDead) return;
    Runtime& rt = runtime();
    // The division is whole: DPS 25 gives ticks of 2, and DPS 7 gives 0, in which case one point
    // is taken instead once the first hero has a level.
    const BigNum tick = rt.statics<DamageValues>().DPS / BigNum(10);
    enemyHPNow -= tick;
    const GameInfo& game = gameContext(rt).get<GameInfo>();
    if (tick <= 0 && game.Heroes.size() > kSlotFirstHero && game.Heroes[kSlotFirstHero].lvlNow > 0)
        enemyHPNow -= 1;
    showHp(enemyHPNow);
    if (enemyHPNow <= 0) {
        progressInfo = &gameContext(rt).get<ProgressInfo>();
        killSequence(false);
    }
}

void Attack::killSequence(bool byTap) {
    Runtime& rt = runtime();
    FightCounters& c = counters(rt);
    if (c.lvl >= 105 && drop) drop->DropEntities(c.lvl, c.lvlMob);
    // The bar and its text show the enemy that died until the next one stands.
    showHp(BigNum(0));
    c.lvlMob += 1;
    ProgressInfo& progress = gameContext(rt).get<ProgressInfo>();
    progress.DemonSlayer(BigNum(1));
    if (_mobText) _mobText->text = std::to_string(c.lvlMob);
    if (c.lvlMob > 10) {
        c.lvlMob = 1;
        c.lvl += 1;
        if (c.lvlMax < c.lvl) c.lvlMax = c.lvl;
        if (c.lvl < 120 && gameContext(rt).get<GameInfo>().elevations <= 10) GetElevationsInfo();
        progress.FirstStep();
        progress.Terrorize();
        progress.FirstTen();
        // Uses the new level: reaching 37 adds 30 + 10 = 40.
        progress.demonEvent += BigNum(c.lvl / 10) * 10 + 10;
        if (fonChanger) fonChanger->Change();
        if (byTap) requestSave(rt);
    }
    UpdateTextLvl();
    // Ends the boss timer and any wait in StandAnim, which would otherwise act on the dead enemy.
    // It has to come before Respawn starts, or it would stop that too.
    stopAllRoutines();
    timerRoutine = 0;
    startRoutine(Respawn());
}

Routine Attack::Respawn() {
    Runtime& rt = runtime();
    isDead = true;
    QuestsLog& quests = gameContext(rt).get<QuestsLog>();
    if (_mobType != 0)
        quests.enemyDeadCount += 1;
    else
        quests.bossDeadCount += 1;
    // Kept because MobType() below overwrites _mobType, while rise() is given the model that died.
    const int died = _mobType;
    playClip(died, "Death", "dead", false);
    if (drop) {
        const BigNum silver = drop->DropSilver(true, enemyHP, counters(rt).lvl);
        addSilver(silver);
        if (floaters) floaters->Silver(silver);
    }
    co_await waitReal(0.5);
    MobType();
    SetActiveNeedMob();
    enemy::rise(_Anim, died);
    co_await waitReal(0.6);
    playStand(_mobType);
    UpdateHP();
    // Opened only now, about 1.1 s after the kill: with the HP still at or below zero, an earlier
    // tick would count a second kill.
    isDead = false;
}

Routine Attack::StandAnim() {
    isStand = false;
    for (;;) {
        co_await waitReal(0.1);
        if (enemy::clipDone(_Anim, _mobType)) {
            playStand(_mobType);
            isStand = true;
            co_return;
        }
    }
}

Routine Attack::BossTimer() {
    if (_time) _time->setActive(true);
    if (_protect) _protect->setActive(true);
    while (_timeCount > 0) {
        co_await waitScaled(0.1);
        _timeCount -= 0.1f;
        if (_time)
            if (Slider* s = _time->getComponent<Slider>()) s->value = _timeCount / 30.0f;
    }
    if (_time) _time->setActive(false);
    if (_protect) _protect->setActive(false);
    // Time ran out: the level stays and its ten enemies start over. UpdateHP below then stops
    // timerRoutine, which is this routine's own id.
    counters(runtime()).lvlMob = 1;
    MobType();
    SetActiveNeedMob();
    UpdateHP();
    UpdateTextLvl();
}

// elevationsInfo counts the hints given, and each waits for its own level: the first at 10, the
// second at 25. A level reached while the count does not match shows nothing and leaves the count
// as it is.
void Attack::GetElevationsInfo() {
    GameInfo& game = gameContext(runtime()).get<GameInfo>();
    const std::int32_t k = game.elevationsInfo;
    const std::int32_t lvl = counters(runtime()).lvl;
    static constexpr std::int32_t kLaterHints[10][2] = {{1, 25}, {2, 35}, {3, 45}, {4, 50},  {5, 60},
                                                        {6, 75}, {7, 85}, {8, 90}, {9, 100}, {10, 110}};
    if (k == 0 && lvl == 10) {
        if (elevationInfo) elevationInfo->setActive(true);
        game.elevationsInfo += 1;
        return;
    }
    for (const auto& hint : kLaterHints) {
        if (hint[0] == k && hint[1] == lvl) {
            if (elevationInfo2) elevationInfo2->setActive(true);
            game.elevationsInfo += 1;
            return;
        }
    }
}

}  // namespace tenfold
