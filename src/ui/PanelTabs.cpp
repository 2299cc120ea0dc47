#include "ui/PanelTabs.h"

#include "platform/SceneObject.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

void PanelTabs::bind() {
    if (!tabs || !panels) return;
    for (const auto& tab : tabs->children()) {
        Button* button = tab->getComponent<Button>();
        if (!button) continue;
        const std::string name = tab->name();
        if (!panels->child(name)) {
            button->interactable = false;
            continue;
        }
        button->addListener([this, name] { Open(name); });
    }
    for (const auto& panel : panels->children()) {
        SceneObject* close = panel->child("Close");
        Button* button = close ? close->getComponent<Button>() : nullptr;
        SceneObject* p = panel.get();
        if (button) button->addListener([p] { p->setActive(false); });
    }
}

void PanelTabs::Open(const std::string& name) {
    if (!panels) return;
    SceneObject* wanted = panels->child(name);
    const bool wasOpen = wanted && wanted->activeSelf();
    CloseAll();
    if (wanted && !wasOpen) wanted->setActive(true);
}

void PanelTabs::CloseAll() {
    if (!panels) return;
    for (const auto& p : panels->children()) p->setActive(false);
}

std::string PanelTabs::openPanel() const {
    if (!panels) return {};
    for (const auto& p : panels->children())
        if (p->activeSelf()) return p->name();
    return {};
}

}  // namespace tenfold
