/*
 * Ties the names used in layouts to component types, their fields and the methods that can be
 * called as actions. Each chain declares one type: object and component entries fill its pointers,
 * action entries name its methods. The strings are the link to the layouts, so renaming one here
 * means renaming it there too.
 */
#include "persistence/PersistenceComponents.h"

#include "combat/Attack.h"
#include "localization/LocalizedText.h"
#include "persistence/OfflinePanel.h"
#include "persistence/Reseter.h"
#include "persistence/Save.h"
#include "persistence/TimeScroller.h"
#include "persistence/TimeSkipButton.h"

namespace tenfold {

void registerPersistenceComponents(ComponentFactory& factory) {
    factory.add<OfflinePanel>("OfflinePanel")
        .object("panel", &OfflinePanel::panel)
        .component<Label>("kills", &OfflinePanel::kills)
        .component<Label>("levels", &OfflinePanel::levels)
        .component<Label>("silver", &OfflinePanel::silver)
        .component<Label>("title", &OfflinePanel::title)
        .component<Label>("stuck", &OfflinePanel::stuck)
        .component<LocalizedText>("subtitle", &OfflinePanel::subtitle)
        .action("Close", &OfflinePanel::Close);

    factory.add<TimeScroller>("TimeScroller")
        .object("waitScreen", &TimeScroller::waitScreen)
        .component<Attack>("attack", &TimeScroller::attack)
        .component<OfflinePanel>("summary", &TimeScroller::summary)
        .action("CalculateForMoney", &TimeScroller::CalculateForMoney);

    factory.add<TimeSkipButton>("TimeSkipButton")
        .component<TimeScroller>("scroller", &TimeSkipButton::scroller)
        .component<Label>("price", &TimeSkipButton::price);

    // The two actions differ in reach: ResetAll puts the running game back to its reset values and
    // asks for a save, while CleanAll deletes the stored prefs and leaves the state in memory
    // alone.
    factory.add<Reseter>("Reseter")
        .component<Attack>("attack", &Reseter::attack)
        .action("ResetAll", &Reseter::ResetAll)
        .action("CleanAll", &Reseter::CleanAll);

    // The save outlives the scene: what it points at in the scene clears when the scene unloads.
    factory.add<Save>("Save")
        .component<Attack>("attack", &Save::attack)
        .component<OfflinePanel>("offlinePanel", [](Save& save, OfflinePanel& panel) {
            // Save has a callback here instead of a panel pointer, so a function does the binding.
            // The callback looks the panel up through the Ref at each report and drops the report
            // when the panel is gone.
            save.onOfflineReport = [ref = Ref<OfflinePanel>(&panel)](const OfflineReport& report) {
                if (OfflinePanel* p = ref.get()) p->Show(report);
            };
        });
}

}  // namespace tenfold
