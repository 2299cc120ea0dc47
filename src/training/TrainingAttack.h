// The tutorial's fight: the main fight's enemies with fixed HP (10, the boss 100), a purse of plain
// integers, the tap hero's one upgrade and Simon, and the hints that walk a new player through it.
// Nothing of it is saved; its counters start over whenever the tutorial opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class FonChanger;

// The tutorial's own level counters, apart from the main fight's.
struct TrainingCounters {
    std::int32_t lvl = 1;
    std::int32_t lvlMax = 1;
    std::int32_t lvlMob = 1;
};

class TrainingAttack : public Component {
public:
    static constexpr std::int32_t kHeroPrice = 30;
    static constexpr std::int32_t kSimonPrice = 50;
    static constexpr std::int32_t kKillSilver = 10;
    static constexpr std::int32_t kShopHintSilver = 80;
    static constexpr const char* kFirstStartKey = "isFirstStart";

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
    SceneObject* effectAttack = nullptr;
    SceneObject* effectParent = nullptr;
    Label* clickText = nullptr;
    Label* dpsText = nullptr;
    Label* _gold = nullptr;
    Label* _silver = nullptr;
    Label* _ether = nullptr;
    SceneObject* startPlayerAttackTryToHit = nullptr;
    SceneObject* startPlayerAttackInfo = nullptr;
    SceneObject* startPlayerNeedDiedInfo = nullptr;
    SceneObject* startPlayerNeedDiedUpgradeInfo = nullptr;
    Label* heroLvlText = nullptr;
    Label* heroDmgText = nullptr;
    Button* upgradeButton = nullptr;
    SceneObject* TryOpenShop = nullptr;
    SceneObject* upgradeHero = nullptr;
    SceneObject* playerCanBuySimon = nullptr;
    Label* simonLvlText = nullptr;
    Label* simonDmgText = nullptr;
    SceneObject* upgradeSimon = nullptr;
    SceneObject* playerAfterBuySimon = nullptr;
    FonChanger* fonChanger = nullptr;  // the main fight's background changer, on this background

    // The tutorial purse: authored at the start, silver grows by kills.
    std::int32_t gold = 0;
    std::int32_t silver = 0;
    std::int32_t ether = 0;

    // The flow.
    std::int32_t startPlayerAttack = 5;
    std::int32_t startPlayerKill = 0;
    std::int32_t heroLvl = 1;
    std::int32_t heroDmg = 1;
    std::int32_t startPlayerNeedSilver = 0;
    std::int32_t simonLvl = 0;
    std::int32_t simonDmg = 0;

    // The fight.
    std::int32_t _mobType = 1;
    float _timeCount = 0;
    RoutineId timerRoutine = 0;
    RoutineId standRoutine = 0;
    bool isStand = true;
    std::int32_t enemyHP = 0;
    std::int32_t enemyHPNow = 0;
    bool isDead = false;

    static TrainingCounters& counters(Runtime& rt);

    void onCreated() override;
    void onShown() override;
    void onHidden() override;
    void onFrame() override;

    void PlayerAttack();
    void UpgradeHero();
    void UpgradeSimon();
    void Load();
    void DPS();
    void UpdateHP();
    void UpdateTextLvl();
    void MobType();
    void SetActiveNeedMob();

    Routine StandGame();
    Routine Respawn();
    Routine StandAnim();
    Routine BossTimer();

    bool loading() const { return loading_; }

private:
    void kill();
    void showHp();
    void spawnEffect(SceneObject* templ);
    static void show(SceneObject* o, bool on) {
        if (o) o->setActive(on);
    }
    bool loading_ = false;
};

}  // namespace tenfold
