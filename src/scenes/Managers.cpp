/*
 * Puts the process-wide components on one hidden object by letting each game module add its own,
 * then binds the save catalogue and collects pointers for the caller. The lookups must follow the
 * module loop, since they search for what the modules added.
 */
#include "scenes/Managers.h"

#include "combat/Damage.h"
#include "combat/Drop.h"
#include "combat/DropPopup.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "persistence/NetworkTime.h"
#include "persistence/Save.h"
#include "rewards/Bonuses.h"
#include "rewards/Sales.h"
#include "rewards/VipSystem.h"
#include "scenes/GameModules.h"

namespace tenfold {

Managers addManagers(SceneObject& parent, const GameContent& content, ManagerParts parts) {
    // Starts inactive, so every module has added its parts before the caller shows the object.
    SceneObject& game = parent.addChild("Game", false);
    Runtime& rt = game.runtime();
    GameContext ctx(rt);
    for (const GameModule* m : gameModules()) m->addComponents(game, content, ctx, parts);
    rt.statics<SaveCatalog>() = buildSaveCatalog(content, &ctx);

    Managers m;
    m.object = &game;
    m.info = &ctx.get<GameInfo>();
    m.damage = &ctx.get<Damage>();
    m.drop = &ctx.get<Drop>();
    m.popups = &ctx.get<DropPopup>();
    m.progress = &ctx.get<ProgressInfo>();
    m.quests = &ctx.get<QuestsLog>();
    m.vip = &ctx.get<VipSystem>();
    m.bonuses = &ctx.get<Bonuses>();
    m.sales = &ctx.get<Sales>();
    // Looked up with find because these two may be left out through parts.
    m.networkTime = ctx.find<NetworkTime>();
    m.save = ctx.find<Save>();
    if (m.save) m.save->drop = m.drop;
    return m;
}

}  // namespace tenfold
