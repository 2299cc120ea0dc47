/*
 * Binds the developer components to the names by which layouts refer to them and their button
 * actions. The module itself exists in every build, but it registers components only where the
 * developer panels are built in.
 */
#include "admin/AdminModule.h"

#include "admin/AdminAddMoney.h"
#include "admin/DeveloperPanels.h"
#include "admin/DeveloperToggle.h"

namespace tenfold {
namespace {

class AdminModule : public GameModule {
public:
    const char* name() const override { return "admin"; }

    void registerComponents(ComponentFactory& factory) const override {
        // Returning here leaves both names unknown to the factory, while the module can still be
        // listed with the others.
        if (!developerPanelsBuilt()) return;
        factory.add<DeveloperToggle>("DeveloperToggle")
            .object("panel", &DeveloperToggle::panel)
            .action("Toggle", &DeveloperToggle::Toggle);
        // A button's action takes no argument: one action per currency, "AddMoney0" to "AddMoney4".
        factory.add<AdminAddMoney>("AdminAddMoney")
            .action("AddMoney0", [](AdminAddMoney& a) { a.AddMoney(0); })
            .action("AddMoney1", [](AdminAddMoney& a) { a.AddMoney(1); })
            .action("AddMoney2", [](AdminAddMoney& a) { a.AddMoney(2); })
            .action("AddMoney3", [](AdminAddMoney& a) { a.AddMoney(3); })
            .action("AddMoney4", [](AdminAddMoney& a) { a.AddMoney(4); })
            .action("OpenDragons", &AdminAddMoney::OpenDragons)
            .action("OpenGods", &AdminAddMoney::OpenGods)
            .action("AddSimon", &AdminAddMoney::AddSimon);
    }
};

}  // namespace

const GameModule& adminModule() {
    // Built on the first call and shared by all later ones, so the returned reference stays valid
    // until the program exits.
    static const AdminModule kModule;
    return kModule;
}

}  // namespace tenfold
