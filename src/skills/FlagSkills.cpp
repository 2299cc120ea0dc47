/*
 * Drives a timed flag from cast to end: the cast schedules the end call, raises the flag and only
 * then starts the cooldown. The scheduled end and the component's destruction meet in one shared
 * step, and the subclasses choose only which value to set.
 */
#include "skills/FlagSkills.h"

#include "combat/Damage.h"
#include "combat/Drop.h"
#include "core/GameContext.h"
#include "platform/Runtime.h"

namespace tenfold {

void FlagSkill::cast() {
    if (!mayCast()) return;
    const std::string end = skillName() + "Launch";
    scheduleRepeating(end, kEffectSeconds, kEffectSeconds, [this] { launch(); });
    if (_skillIcon) _skillIcon->setActive(true);
    if (effect) effect->setActive(true);
    running_ = true;
    setFlag(true);
    if (recounts_) RecountDPC(runtime());
    startCooldown();
}

void FlagSkill::launch() {
    // The end call was scheduled as repeating; cancelling it here makes it fire once per cast.
    cancelScheduled(skillName() + "Launch");
    endEffect();
}

void FlagSkill::endEffect() {
    if (!running_) return;
    running_ = false;
    setFlag(false);
    if (effect) effect->setActive(false);
    // Looked up with find because the component may end when no Damage is left to recount.
    if (recounts_)
        if (gameContext(runtime()).find<Damage>()) RecountDPC(runtime());
}

void FlagSkill::onDestroyed() {
    endEffect();
}

void NaturalSprout::setFlag(bool on) {
    Damage::values(runtime()).isNaturalSprout = on;
}

void AccurateThrow::setFlag(bool on) {
    Damage::values(runtime()).isAccurateThrow = on;
}

void KillContract::setFlag(bool on) {
    Damage::values(runtime()).isKillContract = on;
}

void GnomeStinginess::setFlag(bool on) {
    Drop::flags(runtime()).isGnomeStinginess = on;
}

void GoldenFever::setFlag(bool on) {
    Drop::flags(runtime()).isGoldenFever = on;
}

}  // namespace tenfold
