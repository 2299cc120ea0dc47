/*
 * Describes the component types of the skills to the factory: the name each goes by, and the
 * references, values and actions bound to its members. Two helpers carry what repeats. One adds
 * the fields a cooldown button inherits from SkillCooldown; the other builds on it for the five
 * skills that need just an icon and an effect object besides. Both hand the type description back,
 * so the caller goes on chaining what is its own, such as the cast action.
 */
#include "skills/SkillsComponents.h"

#include "boss/AttackDaylyBoss.h"
#include "combat/Attack.h"
#include "skills/AncestralStrength.h"
#include "skills/DivineLight.h"
#include "skills/Elevation.h"
#include "skills/FlagSkills.h"
#include "skills/NextGoal.h"
#include "skills/SkillsDuration.h"
#include "skills/SkillsPanel.h"
#include "skills/WindSubstitutions.h"

namespace tenfold {
namespace {

// Seven days, which is 604800 seconds: the upper limit given for an authored cooldown length.
constexpr double kLongestCooldown = 7 * 24 * 3600;

// What every cooldown button names: its countdown label, its image, the shade, the padlock and
// the cooldown's length in seconds.
template <class T>
ComponentType<T> withCooldown(ComponentType<T> type) {
    // The member pointers are taken through T, so T has to offer these fields publicly, as a class
    // derived from SkillCooldown does. The `template` keyword is required because the type being
    // chained on depends on T. The lower limit of 1 leaves zero and negative lengths outside the
    // stated range.
    return type.template component<Label>("_timerTxt", &T::_timerTxt)
        .template component<Image>("_skillIconImg", &T::_skillIconImg)
        .template component<Image>("shade", &T::shade)
        .object("lock", &T::lock)
        .number("_callDown", &T::_callDown, 1, kLongestCooldown);
}

template <class T>
ComponentType<T> flagSkill(ComponentFactory& factory, const char* name) {
    // The cast action is left to the caller, since each skill has its own method for it.
    return withCooldown(factory.add<T>(name))
        .object("_skillIcon", &T::_skillIcon)
        .object("effect", &T::effect);
}

}  // namespace

void registerSkillsComponents(ComponentFactory& factory) {
    flagSkill<NaturalSprout>(factory, "NaturalSprout")
        .action("CastNaturalSprout", &NaturalSprout::CastNaturalSprout);
    flagSkill<AccurateThrow>(factory, "AccurateThrow")
        .action("CastAccurateThrow", &AccurateThrow::CastAccurateThrow);
    flagSkill<KillContract>(factory, "KillContract")
        .action("CastKillContract", &KillContract::CastKillContract);
    flagSkill<GnomeStinginess>(factory, "GnomeStinginess")
        .action("CastGnomeStinginess", &GnomeStinginess::CastGnomeStinginess);
    flagSkill<GoldenFever>(factory, "GoldenFever").action("CastGoldenFever", &GoldenFever::CastGoldenFever);

    // flagSkill does not cover this one: it also refers to the fight and to an AttackDaylyBoss.
    withCooldown(factory.add<AncestralStrength>("AncestralStrength"))
        .object("_skillIcon", &AncestralStrength::_skillIcon)
        .component<Attack>("_attack", &AncestralStrength::_attack)
        .component<AttackDaylyBoss>("_attackDaylyBoss", &AncestralStrength::_attackDaylyBoss)
        .object("effect", &AncestralStrength::effect)
        .action("CastAncestralStrength", &AncestralStrength::CastAncestralStrength);
    // No `_skillIcon` is bound here, so flagSkill, which binds one, does not fit.
    withCooldown(factory.add<DivineLight>("DivineLight"))
        .component<Attack>("_attack", &DivineLight::_attack)
        .object("effect", &DivineLight::effect)
        .action("CastDivineLight", &DivineLight::CastDivineLight);
    withCooldown(factory.add<WindSubstitutions>("WindSubstitutions"))
        .object("_skillIcon", &WindSubstitutions::_skillIcon)
        .component<Attack>("_attack", &WindSubstitutions::_attack)
        .object("effect", &WindSubstitutions::effect)
        .action("CastWindSubstitutions", &WindSubstitutions::CastWindSubstitutions);

    // The list is typed by the common base, so one list can hold skills of different classes.
    factory.add<NextGoal>("NextGoal")
        .components<SkillCooldown>("skills", &NextGoal::skills)
        .component<Label>("unlockText", &NextGoal::unlockText)
        .component<Label>("milestoneText", &NextGoal::milestoneText);
    factory.add<SkillsPanel>("SkillsPanel")
        .components<SkillCooldown>("skills", &SkillsPanel::skills)
        .objects("rows", &SkillsPanel::rows);
    // The lower limit of 0.1 keeps the authored duration above zero.
    factory.add<SkillsDuration>("SkillsDuration").number("_time", &SkillsDuration::_time, 0.1, 3600);

    withCooldown(factory.add<Elevation>("Elevation"))
        .component<Attack>("attack", &Elevation::attack)
        .object("elevationPanel", &Elevation::elevationPanel)
        .component<Label>("gainText", &Elevation::gainText)
        .component<Label>("gainAdText", &Elevation::gainAdText)
        .text("rewardedUnitId", &Elevation::rewardedUnitId)
        .action("OpenElevationPanel", &Elevation::OpenElevationPanel)
        .action("CastElevation", &Elevation::CastElevation)
        .action("CastElevationAd", &Elevation::CastElevationAd);
}

}  // namespace tenfold
