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

namespace tenfold {

Managers addManagers(SceneObject& parent, const GameContent& content, ManagerParts parts) {
    Managers m;
    SceneObject& game = parent.addChild("Game", false);
    m.object = &game;
    m.info = &game.addComponent<GameInfo>();
    m.info->Heroes = content.roster;
    m.info->Artifacts = content.artifacts;
    m.info->pales = content.pales;
    m.damage = &game.addComponent<Damage>();
    m.drop = &game.addComponent<Drop>();
    m.popups = &game.addComponent<DropPopup>();
    m.progress = &game.addComponent<ProgressInfo>();
    m.progress->Achievements = content.achievements;
    m.quests = &game.addComponent<QuestsLog>();
    m.vip = &game.addComponent<VipSystem>();
    m.bonuses = &game.addComponent<Bonuses>();
    m.sales = &game.addComponent<Sales>();
    if (parts.networkTime) m.networkTime = &game.addComponent<NetworkTime>();
    if (parts.save) {
        m.save = &game.addComponent<Save>();
        m.save->drop = m.drop;
    }
    return m;
}

}  // namespace tenfold
