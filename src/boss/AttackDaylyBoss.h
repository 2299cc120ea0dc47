// The daily boss's fight: a bought attempt of 30 seconds in the boss room, taps and the heroes'
// damage ticks on a boss of its own level; a kill raises that level and offers a free rarity step,
// a time-out kills one to four heroes for a day. Only a bought attempt runs a timer and ticks; a
// window opened over the room pauses it, and showing the room again resumes it.
#pragma once

#include <vector>

#include "core/BigNum.h"
#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class NeedRoom;
class DeadCountStarter;
class LocalizedText;

class AttackDaylyBoss : public Component {
public:
    // Wired by the scene.
    NeedRoom* needRoom = nullptr;
    DeadCountStarter* deadCountStarter = nullptr;
    SceneObject* _rarityUpgradePanel = nullptr;
    LocalizedText* _rewardText = nullptr;  // the reward panel's words
    SceneObject* _bossBuyPanel = nullptr;
    SceneObject* _bossBuyPanelNoTime = nullptr;
    Label* costText = nullptr;  // on the time-out's panel: the heroes it cost and their share of DPS
    SceneObject* _bossMainBuyPanel = nullptr;
    EnemyAnimation* _Anim = nullptr;
    Label* _hpText = nullptr;
    SceneObject* _hp = nullptr;    // with a Slider
    SceneObject* _time = nullptr;  // with a Slider
    SceneObject* _protect = nullptr;
    SceneObject* effectAttack = nullptr;
    SceneObject* effectCrit = nullptr;
    SceneObject* effectParent = nullptr;

    // State.
    float _timeCount = 30;
    RoutineId timerRoutine = 0;
    RoutineId standRoutine = 0;
    bool isStand = true;
    bool isNoTime = false;
    std::int32_t lvl = 13;
    BigNum enemyHP;
    BigNum enemyHPNow;
    bool isDead = false;
    // True from a purchase until the kill or the time-out; the timer and the ticks run only then.
    bool isFighting = false;

    void onCreated() override;
    void onShown() override;
    void onHidden() override;

    void BuyBoss();
    void PlayerAttack();
    void DPS();
    void UpdateHP();
    void KillHeroes(std::int32_t killCount);
    void showCost(const std::vector<bool>& deadBefore, const BigNum& dpsBefore);
    BigNum CriticalDamage(const BigNum& dpc);
    // The reward panel's button: offers a free rarity step a kill gave; while no hero can take
    // one the step keeps waiting (offered again at the next start and after the next kill).
    void TakeRarityStep();
    // Shows the reward panel, its words saying whether a hero can take the step now or it waits.
    void ShowRewardPanel();

    Routine IsDead();
    Routine BossTimer();
    Routine Respawn();
    Routine StandAnim();

private:
    void startTicks();
    void endAttempt();
    void killed();
    void showHp();
    void spawnEffect(SceneObject* templ);
    void storeLastTry();
};

namespace boss {

// Kills up to `killCount` random owned heroes besides the tap hero for `seconds`; their damage
// leaves the fight at once and the hero rows start their countdowns.
void KillHeroes(Runtime& rt, std::int32_t killCount, std::int32_t seconds);
// At a start, once the stored game is loaded: an attempt the last run quit during is counted for
// the day it was bought and kills heroes as its time-out would have, for what is left of their
// day after `secondsAway`; the game is saved at once. Nothing when no attempt was left running.
void SettleQuitAttempt(Runtime& rt, std::int64_t secondsAway);

}  // namespace boss

}  // namespace tenfold
