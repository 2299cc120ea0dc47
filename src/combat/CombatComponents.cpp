/*
 * Maps the fight's layout names to C++ component types and to the members a layout may fill or
 * trigger. One call adds the types to the factory one after another, and each chain binds a name
 * to a member pointer, so the strings here must match the layouts exactly. Renaming a C++ member
 * leaves layouts valid as long as its string stays.
 */
#include "combat/CombatComponents.h"

#include "combat/Attack.h"
#include "combat/CurrencyHint.h"
#include "combat/DestroyTimer.h"
#include "combat/Displays.h"
#include "combat/DropPopup.h"
#include "combat/FightWiring.h"
#include "combat/FloatingNumbers.h"
#include "combat/FonChanger.h"

namespace tenfold {

void registerCombatComponents(ComponentFactory& factory) {
    // Each chip carries its own key, while the bubble and label are shared between chips, so Show
    // tells whose line is up by comparing the text.
    factory.add<CurrencyHint>("CurrencyHint")
        .text("key", &CurrencyHint::key)
        .object("bubble", &CurrencyHint::bubble)
        .component<Label>("text", &CurrencyHint::text)
        .action("Show", &CurrencyHint::Show);

    factory.add<FonChanger>("FonChanger")
        .texts("_Fons", &FonChanger::_Fons)
        .object("transition", &FonChanger::transition);

    factory.add<FloatingNumbers>("FloatingNumbers")
        .object("numberTemplate", &FloatingNumbers::numberTemplate);
    auto attack = factory.add<Attack>("Attack");
    // The level fight's parts are bound by the helper, and the chain goes on from what it returns
    // with Attack's own members.
    wireLevelFightParts(attack)
        .object("elevationInfo", &Attack::elevationInfo)
        .object("elevationInfo2", &Attack::elevationInfo2)
        .object("effectCrit", &Attack::effectCrit)
        .component<FloatingNumbers>("floaters", &Attack::floaters)
        .action("PlayerAttack", &Attack::PlayerAttack);

    // DestroyTimer hands _time to scheduleOnce in onStarted, so a value set later than that has no
    // effect on the delay.
    factory.add<DestroyTimer>("DestroyTimer").number("_time", &DestroyTimer::_time, 0, 3600);

    factory.add<DisplayDamage>("DisplayDamage")
        .component<Label>("dpsText", &DisplayDamage::dpsText)
        .component<Label>("dpcText", &DisplayDamage::dpcText);
    // DisplayMoney skips a label that is null, so a layout may leave some out.
    factory.add<DisplayMoney>("DisplayMoney")
        .component<Label>("_gold", &DisplayMoney::_gold)
        .component<Label>("_ore", &DisplayMoney::_ore)
        .component<Label>("_silver", &DisplayMoney::_silver)
        .component<Label>("_entitie", &DisplayMoney::_entitie)
        .component<Label>("_ether", &DisplayMoney::_ether)
        .component<Label>("_entitiesMain", &DisplayMoney::_entitiesMain)
        .component<Label>("_entities", &DisplayMoney::_entities)
        .component<Label>("_entitiesInactive", &DisplayMoney::_entitiesInactive)
        .component<Label>("_entitiesInactiveEv", &DisplayMoney::_entitiesInactiveEv);

    factory.add<Popup>("Popup").component<Label>("name", &Popup::name).component<Image>("icon", &Popup::icon);
    factory.add<DropPopup>("DropPopup")
        .object("popupTemplate", &DropPopup::popupTemplate)
        .object("parentObj", &DropPopup::parentObj);
}

}  // namespace tenfold
