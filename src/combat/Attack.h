// The main fight: ten enemies a level, the tenth a boss on a 30-second timer; taps and the heroes'
// damage ticks wear them down; kills drop loot and move the fight on.
#pragma once

#include <vector>

#include "core/BigNum.h"
#include "core/FightCounters.h"
#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class FloatingNumbers;

class Drop;
class FonChanger;
class ProgressInfo;

class Attack : public Component {
public:
    // Wired by the scene.
    std::vector<std::string> _icons;
    Image* _icon = nullptr;
    std::vector<SceneObject*> _mobs;  // 0 is the boss model
    std::vector<EnemyAnimation*> _Anim;
    Label* _hpText = nullptr;
    Label* _lvlText = nullptr;
    Label* _mobText = nullptr;
    SceneObject* _hp = nullptr;    // with a Slider
    SceneObject* _time = nullptr;  // with a Slider
    SceneObject* _protect = nullptr;
    FonChanger* fonChanger = nullptr;
    SceneObject* elevationInfo = nullptr;
    SceneObject* elevationInfo2 = nullptr;
    SceneObject* effectAttack = nullptr;
    SceneObject* effectCrit = nullptr;
    SceneObject* effectParent = nullptr;  // where hit effects appear
    FloatingNumbers* floaters = nullptr;  // a tap's damage and a kill's silver, rising

    // State.
    std::int32_t _mobType = 1;
    float _timeCount = 0;
    RoutineId timerRoutine = 0;
    RoutineId standRoutine = 0;
    bool isStand = true;
    BigNum enemyHP;
    BigNum enemyHPNow;
    Drop* drop = nullptr;
    ProgressInfo* progressInfo = nullptr;
    bool isDead = false;

    static FightCounters& counters(Runtime& rt);

    void onShown() override;
    void onHidden() override;

    void PlayerAttack();
    void DPS();
    void UpdateHP();
    void UpdateTextLvl();
    // The fight starts over at the counters' position (a `set`, an elevation): routines stopped,
    // the enemy alive, its model, HP and read-outs new.
    void Restart();
    void MobType();
    void SetActiveNeedMob();
    BigNum CriticalDamage(const BigNum& dpc);
    void GetElevationsInfo();

    static BigNum EnemyBase(std::int32_t lvl);  // 160^(L-1) / 10^(2L-2) + (L - 1)

    Routine StandGame();
    Routine Respawn();
    Routine StandAnim();
    Routine BossTimer();

private:
    void killSequence(bool byTap);
    void playStand(int model);
    void showHp(const BigNum& left);  // the HP bar and its text, always of the same enemy
    void playClip(int model, const char* ordinary, const char* boss, bool looped);
    void spawnEffect(SceneObject* templ);
    void addSilver(const BigNum& amount);
    // The HP bar's slider, looked up once for the object wired, and the logarithm of the full HP
    // of the enemy it was last taken for.
    SceneObject* hpLookedUp_ = nullptr;
    Slider* hpSlider_ = nullptr;
    bool lnKnown_ = false;
    BigNum lnOf_;
    double enemyLn_ = 0;
};

}  // namespace tenfold
