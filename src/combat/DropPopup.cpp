/*
 * Copies a pop-up template under a parent, fills whichever label and picture the copy has, and
 * schedules its removal; without a template or parent nothing happens.
 */
#include "combat/DropPopup.h"

#include "platform/Runtime.h"

namespace tenfold {

void DropPopup::CreatePopup(const std::string& name, const std::string& icon) {
    if (!popupTemplate || !parentObj) return;
    SceneObject& copy = runtime().instantiate(*popupTemplate, *parentObj);
    copy.setActive(true);
    if (Popup* p = copy.getComponent<Popup>()) {
        if (p->name) p->name->text = name;
        if (p->icon) p->icon->picture = icon;
    }
    copy.destroyAfter(3.0);
}

}  // namespace tenfold
