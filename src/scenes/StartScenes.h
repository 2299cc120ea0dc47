// The loader (scene 0) and the tutorial (scene 2): scenes built from their layouts alone, without
// the game's managers; each has the localization of the process.
#pragma once

#include <string>

#include "core/ComponentFactory.h"
#include "core/GameContent.h"
#include "platform/Runtime.h"

namespace tenfold::scenes {

void buildStartScene(Runtime& runtime, SceneObject& root, const GameContent& content,
                     const ComponentFactory& components, const std::string& layout);

}  // namespace tenfold::scenes
