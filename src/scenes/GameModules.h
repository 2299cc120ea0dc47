// The game's subsystems, in the order their components are created and their sections saved.
#pragma once

#include <vector>

#include "core/GameModule.h"

namespace tenfold {

// Written by the build (GameModuleList.cpp) from the folders of src/CMakeLists.txt, in the order
// of their lines.
const std::vector<const GameModule*>& gameModules();

// The windows and tap areas the modules declare, in the modules' order.
const SceneLandmarks& sceneLandmarks();

// The area a player's tap on the fight presses: the fight's (the first the modules declare), or a
// later one shown over it; null when the scene has none.
SceneObject* fightTapArea(Runtime& rt);

// The game's content as its modules read it (GameContent::load with gameModules()).
GameContent loadGameContent(const std::string& dir);

// The save catalogue of the modules; with a game, bound to it, else only the declarations
// (what `inspect` reads a store by).
SaveCatalog buildSaveCatalog(const GameContent& content, const GameContext* game);

}  // namespace tenfold
