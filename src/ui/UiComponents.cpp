/*
 * Ties the layout names of the tab bar, the update and network windows and the network clock to
 * their classes and members. The factory uses these entries to fill the pointers of a component it
 * builds.
 */
#include "ui/UiComponents.h"

#include "persistence/ServiceSettings.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "ui/GameUpdateChecker.h"
#include "ui/InternetConnection.h"
#include "ui/NetworkClockView.h"
#include "ui/PanelTabs.h"

namespace tenfold {

void registerUiComponents(ComponentFactory& factory) {
    // bind walks both tabs and panels and returns at once if either is null, so it is hooked to
    // run after binding.
    factory.add<PanelTabs>("PanelTabs")
        .object("tabs", &PanelTabs::tabs)
        .object("panels", &PanelTabs::panels)
        .whenBound(&PanelTabs::bind);

    factory.add<GameUpdateChecker>("GameUpdateChecker")
        .object("updateWindow", &GameUpdateChecker::updateWindow)
        .number("version", &GameUpdateChecker::version, 0, 2147483647)
        .action("OpenUpdatePage", [](GameUpdateChecker& checker) {
            // Opens the service's base address, not the path that the version check fetches.
            Runtime& rt = checker.runtime();
            rt.app().openUrl(serviceSettings(rt).versionService.baseUrl() + "/");
        });

    factory.add<InternetConnection>("InternetConnection")
        .object("noInternetWindow", &InternetConnection::noInternetWindow);

    factory.add<NetworkClockView>("NetworkClockView")
        .component<Label>("serverTime", &NetworkClockView::serverTime)
        .component<Label>("lastAnswer", &NetworkClockView::lastAnswer);
}

}  // namespace tenfold
