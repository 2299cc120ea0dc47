// The time skip: four hours (14400 s) of the main fight simulated at once, for 20 gold, after a
// rewarded video or as a bought bonus. A wait screen covers the half second it takes.
//
// One time skip at a time: a skip asked for while one is still running is refused (nothing is
// paid, counted or granted), because a second run on the same fields would walk the simulation
// twice over one start position. Hiding the object ends a running skip without its result.
#pragma once

#include <cstdint>

#include "core/BigNum.h"
#include "platform/Component.h"

namespace tenfold {

class Attack;
class Drop;
class OfflinePanel;

class TimeScroller : public Component {
public:
    SceneObject* waitScreen = nullptr;
    Attack* attack = nullptr;
    Ref<OfflinePanel> summary;  // shows what the skip brought, as the offline panel does
    std::int32_t lvlNow = 1;
    std::int32_t mobNow = 1;
    BigNum timeTranslate = 14400;
    BigNum timeTranslateNow = 0;
    BigNum timeBoss = 30;
    BigNum dps = 30;
    Drop* drop = nullptr;
    BigNum hpMob = 1;
    BigNum hpPow = 1;
    BigNum hpFraction = 1;

    static constexpr long kGoldPrice = 20;

    void onHidden() override;

    // The 20-gold time skip (a button): with at least 20 gold, pays and starts the skip.
    void CalculateForMoney();
    // Starts the skip without paying (rewarded video, bought bonus). True when it started.
    bool Calculate();
    bool isRunning() const { return running_; }

    Routine CalculateTime();
    void MobHPUpdate();

private:
    bool running_ = false;
};

}  // namespace tenfold
