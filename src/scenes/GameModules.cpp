#include "scenes/GameModules.h"

namespace tenfold {

GameContent loadGameContent(const std::string& dir) {
    return GameContent::load(dir, gameModules());
}

SaveCatalog buildSaveCatalog(const GameContent& content, const GameContext* game) {
    SaveCatalog catalog;
    for (const GameModule* m : gameModules()) m->declareSave(catalog, content, game);
    return catalog;
}

}  // namespace tenfold
