/*
 * Sets up the managers, and if asked an inactive fight, directly in a runtime without any layout
 * file.
 */
#include "scenes/HeadlessGame.h"

#include "combat/Attack.h"
#include "core/GuardSettings.h"
#include "persistence/Save.h"

namespace tenfold {

HeadlessGame::HeadlessGame(Runtime& rt, const GameContent& content, HeadlessOptions options) {
    rt.statics<GuardSettings>() = content.guard;
    object = &addManagers(rt.sceneRoot(), content, options.parts);
    if (options.withFight) {
        fight = &rt.createObject("Fight", nullptr, false);
        attack = &fight->addComponent<Attack>();
    }
    if (Save* save = gameContext(rt).find<Save>()) {
        // Set by hand because no load runs here; it decides whether the save treats the store as
        // already read.
        save->hasLoaded = options.storeLoaded;
        save->attack = attack;
    }
}

void HeadlessGame::show(bool showFight) {
    object->setActive(true);
    if (showFight && fight) fight->setActive(true);
}

}  // namespace tenfold
