// The game's subsystems, in the order their components are created and their sections saved.
#pragma once

#include <vector>

#include "core/GameModule.h"

namespace tenfold {

// Written by the build (GameModuleList.cpp) from the folders of src/CMakeLists.txt, in the order
// of their lines.
const std::vector<const GameModule*>& gameModules();

// The game's content as its modules read it (GameContent::load with gameModules()).
GameContent loadGameContent(const std::string& dir);

// The save catalogue of the modules; with a game, bound to it, else only the declarations
// (what `inspect` reads a store by).
SaveCatalog buildSaveCatalog(const GameContent& content, const GameContext* game);

}  // namespace tenfold
