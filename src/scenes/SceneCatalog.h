// Builds the game's scenes: 0 the loader, 1 the main game, 2 the tutorial.
#pragma once

#include "platform/Runtime.h"

namespace tenfold::scenes {

// The scene builder handed to Runtime::setSceneBuilder. Reads layouts from runtime.contentDir.
void buildScene(Runtime& runtime, int index, SceneObject& root);

}  // namespace tenfold::scenes
