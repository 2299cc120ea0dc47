// Short-lived pop-ups announcing what was gained: a copy of a template that removes itself.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Runtime.h"  // the singleton rule is defined there
#include "platform/widgets/Widgets.h"

namespace tenfold {

class Popup : public Copyable<Popup> {
public:
    Label* name = nullptr;
    Image* icon = nullptr;
    void remapReferences(const ReferenceMap& map) override {
        map.remap(name);
        map.remap(icon);
    }
};

class DropPopup : public Component {
public:
    Ref<SceneObject> popupTemplate;  // in the loaded scene
    Ref<SceneObject> parentObj;

    void onStarted() override { registerSingleton<DropPopup>(); }
    // Shows one pop-up for 3 s of scaled time.
    void CreatePopup(const std::string& name, const std::string& icon);
};

}  // namespace tenfold
