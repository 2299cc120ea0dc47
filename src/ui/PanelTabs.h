// The tab bar: each tab opens the panel of the same name over the fight, and closes it again.
// A tab whose panel does not exist is shown greyed and does nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace tenfold {

class Button;

class PanelTabs : public Component {
public:
    SceneObject* tabs = nullptr;    // children are tab buttons
    SceneObject* panels = nullptr;  // children are panels, named as their tabs

    // Wires every tab and every panel's Close button.
    void bind();
    void Open(const std::string& name);  // opens it, or closes it when it is the open one
    void CloseAll();
    std::string openPanel() const;

private:
    void showLocked(SceneObject& tab, Button& button);
};

}  // namespace tenfold
