// The main game scene: the layout from content, with the game's components it names.
#pragma once

#include "core/ComponentFactory.h"
#include "core/GameContent.h"
#include "platform/Runtime.h"

namespace tenfold::scenes {

void buildMainScene(Runtime& runtime, SceneObject& root, const GameContent& content,
                    const ComponentFactory& components);

}  // namespace tenfold::scenes
