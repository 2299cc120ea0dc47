// A ray of light strikes the enemy on screen: it loses a tenth of its full HP at once, and the next
// damage tick finishes it when that was the last of its HP. The cast needs a fight on screen with
// a live enemy; otherwise it is refused and the cooldown kept.
#pragma once

#include "skills/SkillCooldown.h"

namespace tenfold {

class Attack;

class DivineLight : public SkillCooldown {
public:
    static constexpr double kFlashSeconds = 0.6;

    Ref<Attack> _attack;
    Ref<SceneObject> effect;  // the flash over the enemy

    DivineLight() : SkillCooldown("DivineLight", 0, 100) {}

    void CastDivineLight();
};

}  // namespace tenfold
