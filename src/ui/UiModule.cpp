/*
 * Gives UI registration a module named "ui"; uiModule returns one shared instance, built on the
 * first call.
 */
#include "ui/UiModule.h"

#include "ui/UiComponents.h"

namespace tenfold {
namespace {

class UiModule : public GameModule {
public:
    const char* name() const override { return "ui"; }
    void registerComponents(ComponentFactory& factory) const override { registerUiComponents(factory); }
};

}  // namespace

const GameModule& uiModule() {
    static const UiModule kModule;
    return kModule;
}

}  // namespace tenfold
