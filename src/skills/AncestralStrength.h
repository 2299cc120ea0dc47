// The skill that taps for the player: 300 taps, one every 0.1 s (scaled time), the first at the
// cast, on the main fight and on the daily boss, whichever is on screen (both share the count). It
// needs a fight on screen: without one the cast is refused and the cooldown kept, and the taps on
// a fight stop when that fight is hidden.
#pragma once

#include "skills/SkillCooldown.h"

namespace tenfold {

class Attack;
class AttackDaylyBoss;

class AncestralStrength : public SkillCooldown {
public:
    static constexpr std::int32_t kTaps = 300;

    Ref<SceneObject> _skillIcon;            // the running-effect icon
    Ref<Attack> _attack;                    // the main fight
    Ref<AttackDaylyBoss> _attackDaylyBoss;  // the daily boss fight
    Ref<SceneObject> effect;                // what the fight shows while the taps run
    std::int32_t timerSeconds = kTaps;      // taps still to come

    AncestralStrength() : SkillCooldown("AncestralStrength", 1, 25) {}

    void CastAncestralStrength();
    void AncestralStrengthLaunch();
    void AncestralStrengthLaunchBoss();
    bool isTapping() const;

private:
    bool fightShown() const;
    bool bossShown() const;
    void stopTaps();
};

}  // namespace tenfold
