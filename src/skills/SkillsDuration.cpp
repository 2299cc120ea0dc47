/*
 * Each showing restarts the icon at full, and each frame drains it by scaled time: 12 s left of 30
 * fills 0.4 of it.
 */
#include "skills/SkillsDuration.h"

#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace tenfold {

void SkillsDuration::onShown() {
    _img = object().getComponent<Image>();
    _timeNow = _time;
    if (_img) _img->fillAmount = 1;
}

void SkillsDuration::onFrame() {
    _timeNow -= static_cast<float>(runtime().clock().deltaTime());
    if (_img && _time > 0) _img->fillAmount = _timeNow / _time;
    if (_timeNow <= 0) object().setActive(false);
}

}  // namespace tenfold
