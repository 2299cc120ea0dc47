/*
 * Adds the interface to the game as a module, naming its windows as landmarks and passing
 * component registration on to registerUiComponents.
 */
#include "ui/UiModule.h"

#include "ui/UiComponents.h"

namespace tenfold {
namespace {

class UiModule : public GameModule {
public:
    const char* name() const override { return "ui"; }

    void declareLandmarks(SceneLandmarks& landmarks) const override {
        // Appends, so entries already in the list stay there.
        landmarks.windows.insert(landmarks.windows.end(), {"Canvas/UpdateWindow", "Canvas/NoInternetWindow"});
        landmarks.windowLists.push_back("Canvas/Panels");  // the tabs' panels
    }
    void registerComponents(ComponentFactory& factory) const override { registerUiComponents(factory); }
};

}  // namespace

const GameModule& uiModule() {
    static const UiModule kModule;
    return kModule;
}

}  // namespace tenfold
