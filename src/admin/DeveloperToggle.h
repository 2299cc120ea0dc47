// The developer overlay's button: shows and hides the developer panel.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace tenfold {

class DeveloperToggle : public Component {
public:
    Ref<SceneObject> panel;
    void Toggle() {
        if (panel) panel->setActive(!panel->activeSelf());
    }
};

}  // namespace tenfold
