// The labels of the boss panels, each filled when its object is shown: the boss's HP, a difficulty
// word against the player's best level, the price of the next attempt and the countdown to the
// daily restart at the next midnight of the network clock.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/DateTime.h"

namespace tenfold {

class AttackDaylyBoss;
class Label;
class NeedRoom;

// The Boss tab's panel: opening it is the boss button, which decides the panel or the room.
class BossTab : public Component {
public:
    NeedRoom* needRoom = nullptr;
    void onShown() override;
};

// The level of the boss the next attempt fights.
class BossLevel : public Component {
public:
    Label* levelText = nullptr;
    void onShown() override;
};

class BossHp : public Component {
public:
    AttackDaylyBoss* attackDaylyBoss = nullptr;
    bool isDead = false;  // the label stands on a panel for a boss already killed
    void onShown() override;
    void Refresh();
};

class BossComplexity : public Component {
public:
    Label* complexityText = nullptr;
    void onShown() override;
    // The key of the difficulty word for a boss level and the player's best level.
    static const char* ComplexityKey(std::int32_t bossLvl, std::int32_t lvlMax);
};

class BossPrice : public Component {
public:
    Label* priceText = nullptr;
    void onShown() override;
};

class BossTimer : public Component {
public:
    Label* timerHoursText = nullptr;
    Label* timerMinText = nullptr;
    Label* timerSecText = nullptr;
    TimeSpan timeBoss;
    DateTime restartTime;

    void onShown() override;
    void onHidden() override;
    void UpdateText();
    void TimerBoss();

private:
    void sync(DateTime now);
    void passMidnight();
    void writeLabels();
    bool hasMoment_ = false;
    DateTime lastMoment_;  // the network clock's reply the countdown was set from
    DateTime resetFor_;    // the restart whose price reset was done
};

}  // namespace tenfold
