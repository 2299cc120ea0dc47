// A tap's effect (a hit, a critical hit) stands at the touch point: a copy of the template under
// `parent`, placed at the pointer, the picture centred on it. The fights of the main game, the
// daily boss's room and the tutorial show their taps this way.
#pragma once

#include "platform/Runtime.h"
#include "platform/SceneObject.h"

namespace tenfold {

inline void spawnAtPointer(Runtime& rt, SceneObject* templ, SceneObject& parent) {
    if (!templ) return;
    SceneObject& fx = rt.instantiate(*templ, parent);
    const Pointer& p = rt.pointer();
    fx.rect.x = p.x - parent.worldX();
    fx.rect.y = p.y - parent.worldY();
    fx.setActive(true);
}

}  // namespace tenfold
