/*
 * Checks the cast's conditions, then lowers the enemy's current HP.
 */
#include "skills/DivineLight.h"

#include "combat/Attack.h"

namespace tenfold {

void DivineLight::CastDivineLight() {
    if (!mayCast() || !_attack || !_attack->isActive() || _attack->isDead) return;
    // Full HP of 250 gives 25; 7 gives less than 1 and is raised to 1.
    BigNum strike = _attack->enemyHP / BigNum(10);
    if (strike < 1) strike = 1;
    _attack->enemyHPNow -= strike;
    if (effect) {
        effect->setActive(true);
        scheduleOnce("DivineLightFlash", kFlashSeconds, [this] {
            if (effect) effect->setActive(false);
        });
    }
    startCooldown();
}

}  // namespace tenfold
