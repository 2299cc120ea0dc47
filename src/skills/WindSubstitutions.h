// A tail wind holds the sand of the boss timer: for 30 s (scaled time) a boss's timer does not run
// down. The cast needs a fight on screen; otherwise it is refused and the cooldown kept.
#pragma once

#include "skills/SkillCooldown.h"

namespace tenfold {

class Attack;

class WindSubstitutions : public SkillCooldown {
public:
    static constexpr double kEffectSeconds = 30.0;

    Ref<SceneObject> _skillIcon;  // the running-effect icon
    Ref<Attack> _attack;
    Ref<SceneObject> effect;  // what the fight shows while the wind blows

    WindSubstitutions() : SkillCooldown("WindSubstitutions", 18, 75) {}

    void CastWindSubstitutions();
    void WindSubstitutionsLaunch();
    bool isRunning() const { return running_; }

    void onFrame() override;
    void onDestroyed() override { running_ = false; }

private:
    bool running_ = false;
};

}  // namespace tenfold
