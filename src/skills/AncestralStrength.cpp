#include "skills/AncestralStrength.h"

#include "combat/Attack.h"

namespace tenfold {
namespace {
constexpr const char* kLaunch = "AncestralStrengthLaunch";
}  // namespace

bool AncestralStrength::fightShown() const {
    return _attack && _attack->isActive();
}

bool AncestralStrength::isTapping() const {
    return isScheduled(kLaunch);
}

void AncestralStrength::CastAncestralStrength() {
    if (!mayCast() || !fightShown()) return;
    startCooldown();
    if (_skillIcon) _skillIcon->setActive(true);
    if (effect) effect->setActive(true);
    stopTaps();
    scheduleRepeating(kLaunch, 0.0, 0.1, [this] { AncestralStrengthLaunch(); });
}

void AncestralStrength::AncestralStrengthLaunch() {
    if (!fightShown()) {
        stopTaps();
        return;
    }
    timerSeconds -= 1;
    _attack->PlayerAttack();
    if (timerSeconds <= 0) stopTaps();
}

void AncestralStrength::stopTaps() {
    cancelScheduled(kLaunch);
    timerSeconds = kTaps;
    if (effect) effect->setActive(false);
}

}  // namespace tenfold
