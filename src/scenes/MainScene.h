// The main game scene: the layout from content, the game's components attached and wired.
#pragma once

#include "core/GameContent.h"
#include "platform/Runtime.h"

namespace tenfold::scenes {

void buildMainScene(Runtime& runtime, SceneObject& root, const GameContent& content);

// Components that survive scene loads drop their references into the scene being unloaded.
void detachSceneReferences(Runtime& runtime);

}  // namespace tenfold::scenes
