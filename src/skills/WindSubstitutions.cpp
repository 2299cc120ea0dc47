/*
 * Lets the player hold the boss timer for a while. A cast raises the running flag, shows the icon
 * and effect, schedules the end and starts the cooldown; while the flag is up, onFrame adds the
 * frame's time back to the fight's timer.
 */
#include "skills/WindSubstitutions.h"

#include <algorithm>

#include "combat/Attack.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {
constexpr const char* kWindLaunch = "WindSubstitutionsLaunch";
constexpr float kBossSeconds = 30.0f;
}  // namespace

void WindSubstitutions::CastWindSubstitutions() {
    if (!mayCast() || !_attack || !_attack->isActive()) return;
    cancelScheduled(kWindLaunch);
    // Though scheduled as repeating, this fires once: WindSubstitutionsLaunch cancels the schedule
    // on its first run.
    scheduleRepeating(kWindLaunch, kEffectSeconds, kEffectSeconds, [this] { WindSubstitutionsLaunch(); });
    if (_skillIcon) _skillIcon->setActive(true);
    if (effect) effect->setActive(true);
    running_ = true;
    startCooldown();
}

void WindSubstitutions::WindSubstitutionsLaunch() {
    cancelScheduled(kWindLaunch);
    running_ = false;
    if (effect) effect->setActive(false);
}

// Runs before the frame's routines: what the boss timer takes off in this frame, the wind gives back.
void WindSubstitutions::onFrame() {
    if (!running_ || !_attack || !_attack->isActive() || !_attack->isRoutineRunning(_attack->timerRoutine))
        return;
    const auto dt = static_cast<float>(runtime().clock().deltaTime());
    // Capped so that the timer cannot climb above its full 30 seconds.
    _attack->_timeCount = std::min(kBossSeconds, _attack->_timeCount + dt);
}

}  // namespace tenfold
