// Which room is on screen, the main fight's or the daily boss's, and the boss button's day test:
// a new day of the network clock resets the attempt price and offers today's first attempt.
#pragma once

#include "platform/Component.h"

namespace tenfold {

class AttackDaylyBoss;

class NeedRoom : public Component {
public:
    SceneObject* _openBossPanel = nullptr;
    SceneObject* _boss = nullptr;
    SceneObject* _bossStat = nullptr;
    SceneObject* _enemy = nullptr;
    SceneObject* _enemyStat = nullptr;
    SceneObject* _transition = nullptr;  // with an Animator
    AttackDaylyBoss* attackDaylyBoss = nullptr;

    void OpenBossPanel();
    void OpenBossRoom();
    void OpenEnemyRoom();
    bool bossRoomShown() const;

    Routine BossRoom();
    Routine EnemyRoom();

private:
    void transition();
    bool switching_ = false;
};

}  // namespace tenfold
