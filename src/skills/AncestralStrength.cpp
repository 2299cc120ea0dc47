/*
 * Attacks for the player through one repeating callback per fight on screen. Both callbacks lower
 * the same timerSeconds, and whichever brings it to zero ends both.
 */
#include "skills/AncestralStrength.h"

#include "boss/AttackDaylyBoss.h"
#include "combat/Attack.h"

namespace tenfold {
namespace {
constexpr const char* kLaunch = "AncestralStrengthLaunch";
constexpr const char* kLaunchBoss = "AncestralStrengthLaunchBoss";
}  // namespace

bool AncestralStrength::fightShown() const {
    return _attack && _attack->isActive();
}

bool AncestralStrength::bossShown() const {
    return _attackDaylyBoss && _attackDaylyBoss->isActive();
}

// Judged by the schedules, since a full count looks the same before a cast and after a finished
// one.
bool AncestralStrength::isTapping() const {
    return isScheduled(kLaunch) || isScheduled(kLaunchBoss);
}

void AncestralStrength::CastAncestralStrength() {
    const bool fight = fightShown(), boss = bossShown();
    if (!mayCast() || (!fight && !boss)) return;
    startCooldown();
    if (_skillIcon) _skillIcon->setActive(true);
    if (effect) effect->setActive(true);
    stopTaps();
    if (fight) scheduleRepeating(kLaunch, 0.0, 0.1, [this] { AncestralStrengthLaunch(); });
    // With both fights shown, the 300 taps are shared: about 150 each, over some 15 seconds.
    if (boss) scheduleRepeating(kLaunchBoss, 0.0, 0.1, [this] { AncestralStrengthLaunchBoss(); });
}

void AncestralStrength::AncestralStrengthLaunchBoss() {
    if (!bossShown()) {
        // Ends only this series; the other fight may go on with what remains of the count.
        cancelScheduled(kLaunchBoss);
        if (!isTapping()) stopTaps();
        return;
    }
    timerSeconds -= 1;
    _attackDaylyBoss->PlayerAttack();
    if (timerSeconds <= 0) stopTaps();
}

void AncestralStrength::AncestralStrengthLaunch() {
    if (!fightShown()) {
        cancelScheduled(kLaunch);
        if (!isTapping()) stopTaps();
        return;
    }
    timerSeconds -= 1;
    _attack->PlayerAttack();
    // Checked after the attack, so the tap that brings the count to 0 still lands.
    if (timerSeconds <= 0) stopTaps();
}

void AncestralStrength::stopTaps() {
    cancelScheduled(kLaunch);
    cancelScheduled(kLaunchBoss);
    timerSeconds = kTaps;
    if (effect) effect->setActive(false);
}

}  // namespace tenfold
