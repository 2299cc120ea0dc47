/*
 * Pairs tabs with panels by object name and switches the panels' active flags. bind attaches the
 * listeners, after which a tab press goes through Open and a Close button hides its own panel
 * directly. The open panel isn't recorded anywhere else; openPanel and Open read the flags
 * themselves.
 */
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
            showLocked(*tab, *button);
            continue;
        }
        // The name is captured by copy because the loop's string is gone when the press comes.
        button->addListener([this, name] { Open(name); });
    }
    for (const auto& panel : panels->children()) {
        SceneObject* close = panel->child("Close");
        Button* button = close ? close->getComponent<Button>() : nullptr;
        SceneObject* p = panel.get();
        if (button) button->addListener([p] { p->setActive(false); });
    }
}

// A tab whose panel is not built yet looks locked: a dark tab, a faded icon and caption, a padlock.
void PanelTabs::showLocked(SceneObject& tab, Button& button) {
    button.interactable = false;
    if (Image* back = tab.getComponent<Image>()) back->picture = "ui/tabLocked";
    if (SceneObject* icon = tab.child("Icon"))
        if (Image* img = icon->getComponent<Image>()) img->color = Color{0.55f, 0.55f, 0.6f, 0.35f};
    if (SceneObject* caption = tab.child("Label"))
        if (Label* label = caption->getComponent<Label>()) label->color = Color{0.55f, 0.56f, 0.62f, 1.0f};
    // Keeps a tab that already has a padlock from getting a second one.
    if (tab.child("Lock")) return;
    SceneObject& lock = tab.addChild("Lock");
    // On a tab 100 wide the padlock starts at 76 and ends at 98, 2 short of the right edge.
    lock.rect = {tab.rect.w - 24, 2, 22, 22};
    lock.addComponent<Image>().picture = "ui/lock";
}

void PanelTabs::Open(const std::string& name) {
    if (!panels) return;
    SceneObject* wanted = panels->child(name);
    // Must be read before CloseAll clears the flag, or pressing the open panel's tab would reopen
    // it.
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
