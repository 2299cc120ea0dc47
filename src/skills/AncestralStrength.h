// The skill that taps for the player: 300 taps on the main fight, one every 0.1 s (scaled time),
// the first at the cast. It needs a fight on screen: without one the cast is refused and the
// cooldown kept, and the taps stop when their fight is hidden.
#pragma once

#include "skills/SkillCooldown.h"

namespace tenfold {

class Attack;

class AncestralStrength : public SkillCooldown {
public:
    static constexpr std::int32_t kTaps = 300;

    Ref<SceneObject> _skillIcon;        // the running-effect icon
    Ref<Attack> _attack;                // the main fight; the daily boss fight's taps come with that fight
    Ref<SceneObject> effect;            // what the fight shows while the taps run
    std::int32_t timerSeconds = kTaps;  // taps still to come

    AncestralStrength() : SkillCooldown("AncestralStrength", 1, 25) {}

    void CastAncestralStrength();
    void AncestralStrengthLaunch();
    bool isTapping() const;

private:
    bool fightShown() const;
    void stopTaps();
};

}  // namespace tenfold
