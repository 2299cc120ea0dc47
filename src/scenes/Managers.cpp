/*
 * Builds the hidden Game object by having each game module add its components in turn, then stores
 * the save catalogue made over the same context.
 */
#include "scenes/Managers.h"

#include "scenes/GameModules.h"

namespace tenfold {

SceneObject& addManagers(SceneObject& parent, const GameContent& content, ManagerParts parts) {
    SceneObject& game = parent.addChild("Game", false);
    Runtime& rt = game.runtime();
    GameContext ctx(rt);
    for (const GameModule* m : gameModules()) m->addComponents(game, content, ctx, parts);
    rt.statics<SaveCatalog>() = buildSaveCatalog(content, &ctx);
    return game;
}

}  // namespace tenfold
