#include "scenes/GameModules.h"

#include "admin/AdminModule.h"
#include "artifacts/ArtifactsModule.h"
#include "bonuses/BonusesModule.h"
#include "boss/BossModule.h"
#include "combat/CombatModule.h"
#include "comfort/ComfortModule.h"
#include "core/CoreModule.h"
#include "goals/GoalsModule.h"
#include "heroes/HeroesModule.h"
#include "localization/LocalizationModule.h"
#include "navigation/NavigationModule.h"
#include "online/OnlineModule.h"
#include "persistence/PersistenceModule.h"
#include "rewards/RewardsModule.h"
#include "safekeeping/SafekeepingModule.h"
#include "shop/ShopModule.h"
#include "skills/SkillsModule.h"
#include "training/TrainingModule.h"
#include "ui/UiModule.h"

namespace tenfold {

const std::vector<const GameModule*>& gameModules() {
    // One line a subsystem.
    // clang-format off
    static const std::vector<const GameModule*> kModules = {
        &coreModule(),
        &localizationModule(),
        &combatModule(),
        &goalsModule(),
        &rewardsModule(),
        &persistenceModule(),
        &heroesModule(),
        &uiModule(),
        &skillsModule(),
        &artifactsModule(),
        &bossModule(),
        &trainingModule(),
        &navigationModule(),
        &onlineModule(),
        &adminModule(),
        &safekeepingModule(),
        &bonusesModule(),
        &comfortModule(),
        &shopModule(),
    };
    // clang-format on
    return kModules;
}

GameContent loadGameContent(const std::string& dir) {
    return GameContent::load(dir, gameModules());
}

SaveCatalog buildSaveCatalog(const GameContent& content, const GameContext* game) {
    SaveCatalog catalog;
    for (const GameModule* m : gameModules()) m->declareSave(catalog, content, game);
    return catalog;
}

}  // namespace tenfold
