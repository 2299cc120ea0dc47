/*
 * Hands one factory to the combat, persistence and UI registration functions in turn.
 */
#include "scenes/GameComponents.h"

#include "combat/CombatComponents.h"
#include "persistence/PersistenceComponents.h"
#include "ui/UiComponents.h"

namespace tenfold::scenes {

void registerGameComponents(ComponentFactory& factory) {
    registerCombatComponents(factory);
    registerPersistenceComponents(factory);
    registerUiComponents(factory);
}

}  // namespace tenfold::scenes
