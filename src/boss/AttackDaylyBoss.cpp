#include "boss/AttackDaylyBoss.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "boss/BossRules.h"
#include "boss/NeedRoom.h"
#include "combat/CriticalHit.h"
#include "combat/Damage.h"
#include "combat/Drop.h"
#include "combat/TapEffect.h"
#include "core/ContentSlots.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/GameSignals.h"
#include "core/NetworkClockReader.h"
#include "core/NumberDisplay.h"
#include "core/SaveRequest.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "heroes/DeadCountStarter.h"
#include "heroes/Rarity.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"
#include "persistence/Save.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

void show(SceneObject* o, bool on) {
    if (o) o->setActive(on);
}

// The purchase and the end of an attempt are saved whatever the purse holds: the stored attempt
// and the stored counter must agree, or a next start would settle an attempt twice.
void saveWhole(Runtime& rt) {
    requestSave(rt, SaveScope::Whole);
}

void setSlider(SceneObject* o, float v) {
    if (o)
        if (Slider* s = o->getComponent<Slider>()) s->value = v;
}

}  // namespace

void AttackDaylyBoss::onCreated() {
    if (isFighting) return;  // bought before the room was first shown
    lvl = boss::StoredLevel(runtime().prefs());
    // The shrinking artifact is left out here; onShown works the HP out again with its level.
    enemyHP = boss::BossHP(lvl, 0);
    enemyHPNow = enemyHP;
}

void AttackDaylyBoss::onShown() {
    startRoutine(IsDead());
    if (!isFighting) {
        // Nothing is bought: the boss stands at full HP of the next attempt, with no timer.
        lvl = boss::StoredLevel(runtime().prefs());
        // After a kill or a time-out the HP stays as the attempt left it, and IsDead offers the
        // matching buy panel. A roster of artifacts too short to hold the shrinking one counts as
        // level 0.
        if (!isDead && !isNoTime) {
            const GameInfo& game = gameContext(runtime()).get<GameInfo>();
            enemyHP = boss::BossHP(lvl, game.Artifacts.size() > kArtifactBossShrink
                                            ? game.Artifacts[kArtifactBossShrink].lvlNow
                                            : 0);
            enemyHPNow = enemyHP;
            showHp();
        }
        show(_time, false);
        show(_protect, false);
        if (_Anim) _Anim->play("stop2", true);  // the boss stands again behind the buy panels
        return;
    }
    // An attempt the room was left during goes on where it stood.
    timerRoutine = startRoutine(BossTimer());
    // onHidden cancelled the ticks, so they have to be scheduled again for the attempt to go on.
    startTicks();
}

void AttackDaylyBoss::onHidden() {
    cancelScheduled("DPS");
}

void AttackDaylyBoss::startTicks() {
    // Cancelling first keeps a single schedule, even when both BuyBoss and onShown ask for ticks;
    // two would double the damage per second.
    cancelScheduled("DPS");
    scheduleRepeating("DPS", 1.0, 0.1, [this] { DPS(); });
}

void AttackDaylyBoss::UpdateHP() {
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    const std::uint64_t art3 =
        game.Artifacts.size() > kArtifactBossShrink ? game.Artifacts[kArtifactBossShrink].lvlNow : 0;
    enemyHP = boss::BossHP(lvl, art3);
    _timeCount = boss::kAttemptSeconds;
    setSlider(_time, 1.0f);
    // One attempt, one timer: a second would run the clock down twice as fast.
    stopRoutine(timerRoutine);
    timerRoutine = startRoutine(BossTimer());
    enemyHPNow = enemyHP;
    ShowNumberOn(runtime(), _hpText, enemyHPNow);
}

void AttackDaylyBoss::BuyBoss() {
    Runtime& rt = runtime();
    // Without the network clock the attempt could not be placed on a day; before the load the
    // purse and the counter are not the player's yet.
    const auto now = networkMoment(rt);
    if (!now || !storedGameLoaded(rt)) return;
    // An attempt belongs to the day it was bought: the last one, bought yesterday, leaves today's
    // first at 25 even when it ended after midnight.
    boss::StartDayIfNew(rt.prefs(), *now);
    GameInfo& game = gameContext(rt).get<GameInfo>();
    const BigNum price = boss::BossPrice(boss::StoredKills(rt.prefs()));
    if (static_cast<BigNum>(game.money.gold) < price) return;
    game.money.add(&Money::gold, -price);
    rt.statics<BossRecord>().attemptBought = now->toStoredText();
    isDead = false;
    isNoTime = false;
    show(_bossBuyPanel, false);
    show(_bossBuyPanelNoTime, false);
    show(_bossMainBuyPanel, false);
    lvl = boss::StoredLevel(rt.prefs());
    isFighting = true;
    UpdateHP();
    setSlider(_hp, 1.0f);
    // Hidden until the room is shown, where the timer and the ticks start.
    if (isActive()) startTicks();
    saveWhole(rt);
    if (needRoom) needRoom->OpenBossRoom();
}

// One tap. Press and Newbie are told of it even when there is no fight, while the click count, the
// silver and the damage need a living boss in a running attempt.
void AttackDaylyBoss::PlayerAttack() {
    Runtime& rt = runtime();
    const GameContext ctx(rt);
    const bool live = isFighting && !isDead;
    if (live) ctx.get<QuestsLog>().clickCount += 1;
    ProgressInfo& progress = ctx.get<ProgressInfo>();
    progress.Press();
    progress.Newbie();
    if (!live) return;
    // During golden fever each tap on the boss drops silver, apart from the silver paid for the
    // kill.
    if (Drop::flags(rt).isGoldenFever)
        ctx.get<GameInfo>().money.add(&Money::silver, ctx.get<Drop>().DropSilver(true, enemyHP, lvl));
    enemyHPNow -= CriticalDamage(rt.statics<DamageValues>().DPC);
    if (enemyHPNow <= 0) {
        if (_hpText) _hpText->text = "0";
        progress.DemonSlayer(BigNum(1));
        killed();
        // Leaves before showHp and the stand animation, since killed has already ended the
        // attempt.
        return;
    }
    showHp();
    // isStand is false while a StandAnim is waiting, so quick taps don't start a second one.
    if (isStand) standRoutine = startRoutine(StandAnim());
}

void AttackDaylyBoss::spawnEffect(SceneObject* templ) {
    spawnAtPointer(runtime(), templ, effectParent ? *effectParent : object());
}

// The main fight's critical rule; a result of 0 or less deals 1 on the daily boss.
BigNum AttackDaylyBoss::CriticalDamage(const BigNum& dpc) {
    // The callback chooses the effect for the hit, critical or plain, and spawns it at the
    // pointer.
    const BigNum result = CriticalHitDamage(
        runtime(), dpc, [this](bool critical) { spawnEffect(critical ? effectCrit : effectAttack); });
    return result <= 0 ? BigNum(1) : result;
}

void AttackDaylyBoss::DPS() {
    if (!isFighting || isDead) return;
    Runtime& rt = runtime();
    // A tenth of the damage per second, because the tick comes every 0.1 s: 250 gives 25. The
    // division truncates, so a value below 10 gives 0.
    const BigNum tick = rt.statics<DamageValues>().DPS / BigNum(10);
    enemyHPNow -= tick;
    const GameInfo& game = gameContext(rt).get<GameInfo>();
    // With a tick of 0 the boss still loses 1 HP, provided the first hero has been levelled;
    // without that hero only taps do damage.
    if (tick <= 0 && game.Heroes.size() > kSlotFirstHero && game.Heroes[kSlotFirstHero].lvlNow > 0)
        enemyHPNow -= 1;
    showHp();
    if (enemyHPNow <= 0) {
        gameContext(rt).get<ProgressInfo>().DemonSlayer(BigNum(1));
        if (_hpText) _hpText->text = "0";
        killed();
    }
}

void AttackDaylyBoss::showHp() {
    float bar = 0;
    if (enemyHPNow > 0 && enemyHP > 0) {
        bar = static_cast<float>(std::exp(enemyHPNow.ln() - enemyHP.ln()));
        if (bar <= 0.1f) bar = 0;
    }
    setSlider(_hp, bar);
    ShowNumberOn(runtime(), _hpText, enemyHPNow > 0 ? enemyHPNow : BigNum());
}

void AttackDaylyBoss::killed() {
    // Cleared first, so that no further tap or tick can hit the boss and count a second kill.
    isFighting = false;
    cancelScheduled("DPS");
    // Stops the timer too, so a killed boss can't also time out. Respawn has to start after this
    // call, or it would be stopped with the rest.
    stopAllRoutines();
    timerRoutine = 0;
    startRoutine(Respawn());
}

// The attempt's day is the day it was bought; the running attempt is over.
void AttackDaylyBoss::storeLastTry() {
    Runtime& rt = runtime();
    std::string& bought = rt.statics<BossRecord>().attemptBought;
    if (DateTime::parseStoredText(bought))
        rt.prefs().setString(boss::kLastTryKey, bought);
    else if (const auto now = networkMoment(rt))
        rt.prefs().setString(boss::kLastTryKey, now->toStoredText());
    bought.clear();
}

// Waits briefly after the room is shown, then offers the next purchase. A kill takes precedence
// over a time-out; with neither, no panel is opened here.
Routine AttackDaylyBoss::IsDead() {
    co_await waitScaled(0.4);
    // An attempt may have been bought during the wait, and the buy panels must not cover it.
    if (isFighting) co_return;
    if (enemyHPNow <= 0 || isDead)
        show(_bossBuyPanel, true);
    else if (isNoTime)
        show(_bossBuyPanelNoTime, true);
}

Routine AttackDaylyBoss::BossTimer() {
    show(_time, true);
    show(_protect, true);
    // _timeCount isn't reset here: UpdateHP fills it, so a timer started again by onShown goes on
    // with the time that was left.
    while (_timeCount > 0) {
        co_await waitScaled(0.1);
        _timeCount -= 0.1f;
        setSlider(_time, std::max(0.0f, _timeCount / boss::kAttemptSeconds));
    }
    endAttempt();
}

// The time-out: the attempt is counted once, the ticks and taps stop, heroes die for a day.
void AttackDaylyBoss::endAttempt() {
    Runtime& rt = runtime();
    isFighting = false;
    cancelScheduled("DPS");
    timerRoutine = 0;
    boss::CountAttempt(rt.prefs());
    storeLastTry();
    if (!isDead) {
        const GameInfo& game = gameContext(rt).get<GameInfo>();
        std::vector<bool> deadBefore;
        for (const Hero& h : game.Heroes) deadBefore.push_back(h.isDead);
        const BigNum dpsBefore = rt.statics<DamageValues>().DPS;
        KillHeroes(rt.random().range(1, 5));
        showCost(deadBefore, dpsBefore);
    }
    isNoTime = true;
    show(_time, false);
    show(_protect, false);
    saveWhole(rt);
    if (needRoom) needRoom->OpenEnemyRoom();
    if (!isDead) show(_bossBuyPanelNoTime, true);
}

// What the time-out cost: the heroes it struck down for a day and the share of DPS they took along.
void AttackDaylyBoss::showCost(const std::vector<bool>& deadBefore, const BigNum& dpsBefore) {
    if (!costText) return;
    Runtime& rt = runtime();
    const GameInfo& game = gameContext(rt).get<GameInfo>();
    std::string names;
    for (std::size_t s = 0; s < game.Heroes.size() && s < deadBefore.size(); ++s) {
        if (!game.Heroes[s].isDead || deadBefore[s]) continue;
        const Hero& h = game.Heroes[s];
        names += (names.empty() ? "" : ", ") +
                 (h.nameId.empty() ? h.name : LocalizationManager::GetTranslate(rt, h.nameId));
    }
    if (names.empty()) {
        costText->text = LocalizationManager::GetTranslate(rt, "Boss_CostNone");
        return;
    }
    const BigNum after = rt.statics<DamageValues>().DPS;
    const BigNum percent = dpsBefore > 0 ? (dpsBefore - after) * BigNum(100) / dpsBefore : BigNum(0);
    costText->text = LocalizationManager::GetTranslateWith(rt, "Boss_Cost", {names, percent.toString()});
}

void AttackDaylyBoss::KillHeroes(std::int32_t killCount) {
    boss::KillHeroes(runtime(), killCount, boss::kDeadSeconds);
}

Routine AttackDaylyBoss::Respawn() {
    Runtime& rt = runtime();
    const GameContext ctx(rt);
    QuestsLog& quests = ctx.get<QuestsLog>();
    quests.enemyDeadCount += 1;
    quests.bossDeadCount += 1;
    quests.bossDailyDeadCount += 1;
    boss::CountAttempt(rt.prefs());
    isDead = true;
    if (_Anim) _Anim->play("dead", false);
    ctx.get<GameInfo>().money.add(&Money::silver, ctx.get<Drop>().DropSilver(true, enemyHP, lvl));
    storeLastTry();
    if (lvl < boss::kTopLevel) {
        lvl += 1;
        rt.prefs().setInt(boss::kLevelKey, lvl);
    }
    BossRecord& record = rt.statics<BossRecord>();
    record.rarityStepsWaiting = std::min(record.rarityStepsWaiting + 1, boss::kMaxWaitingSteps);
    saveWhole(rt);
    co_await waitReal(0.5);
    show(_time, false);
    show(_protect, false);
    if (needRoom) needRoom->OpenEnemyRoom();
    ShowRewardPanel();
}

void AttackDaylyBoss::ShowRewardPanel() {
    const bool anyHero = !Rarity::Candidates(gameContext(runtime()).get<GameInfo>().Heroes).empty();
    if (_rewardText) _rewardText->Localize(anyHero ? "Boss_RewardText" : "Boss_RewardWaits");
    show(_rarityUpgradePanel, true);
}

// Looks every 0.1 s whether the current animation has finished, then returns the boss to its
// looping stand. A boss without an animation finishes at the first look.
Routine AttackDaylyBoss::StandAnim() {
    isStand = false;
    for (;;) {
        co_await waitReal(0.1);
        if (!_Anim || _Anim->isCompleted()) {
            if (_Anim) _Anim->play("stop2", true);
            isStand = true;
            co_return;
        }
    }
}

void AttackDaylyBoss::TakeRarityStep() {
    show(_rarityUpgradePanel, false);
    if (runtime().statics<BossRecord>().rarityStepsWaiting <= 0) return;
    runtime().statics<GameSignals>().freeRarityStep.emit();
}

namespace boss {

void KillHeroes(Runtime& rt, std::int32_t killCount, std::int32_t seconds) {
    GameInfo& game = gameContext(rt).get<GameInfo>();
    auto killable = [&](std::size_t s) { return game.Heroes[s].lvlNow >= 1 && !game.Heroes[s].isDead; };
    std::int32_t count = 0;
    for (std::size_t s = kSlotFirstHero; s < game.Heroes.size(); ++s)
        if (killable(s)) ++count;
    rt.log().write("heroCount " + std::to_string(count));
    const std::int32_t n = std::min(count, killCount);
    rt.log().write("killCount " + std::to_string(n));
    const int size = static_cast<int>(game.Heroes.size());
    for (std::int32_t i = 0; i < n; ++i) {
        std::size_t pick = 0;
        do {
            pick = static_cast<std::size_t>(rt.random().range(1, size));
            rt.log().write("Работаю!");
        } while (!killable(pick));
        Hero h = game.Heroes[pick];
        h.isDead = true;
        h.deadCallDown = seconds;
        game.Heroes[pick] = std::move(h);
    }
    // The dead heroes' damage leaves the fight at once.
    RecountDPC(rt);
    if (DeadCountStarter* starter = rt.findComponent<DeadCountStarter>()) starter->UpdateHeroes();
}

void SettleQuitAttempt(Runtime& rt, std::int64_t secondsAway) {
    BossRecord& record = rt.statics<BossRecord>();
    // A text that is no moment was never written by a purchase: nothing to settle.
    if (!DateTime::parseStoredText(record.attemptBought)) return;
    const std::string bought = std::exchange(record.attemptBought, std::string());
    PrefStore& prefs = rt.prefs();
    CountAttempt(prefs);
    prefs.setString(kLastTryKey, bought);
    rt.log().write("boss: the attempt bought " + bought + " was left running; it ends as a time-out");
    const std::int64_t left = std::int64_t{kDeadSeconds} - std::max<std::int64_t>(secondsAway, 0);
    if (left > 0) KillHeroes(rt, rt.random().range(1, 5), static_cast<std::int32_t>(left));
    requestSave(rt, SaveScope::Whole);
}

}  // namespace boss
}  // namespace tenfold
