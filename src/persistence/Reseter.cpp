#include "persistence/Reseter.h"

#include "combat/Attack.h"
#include "combat/Damage.h"
#include "core/SaveCatalog.h"
#include "core/SaveRequest.h"
#include "persistence/Save.h"
#include "platform/Runtime.h"

namespace tenfold {

void Reseter::ResetAll() {
    Runtime& rt = runtime();
    // Every declared key takes its reset value: heroes, artifacts, achievements and counters to
    // nothing, the purse to 10 silver (the entities in hand stay), the fight to its first enemy
    // (the best level stays), VIP and the elevations to 0, the entity-drop markers to their start.
    rt.statics<SaveCatalog>().reset();

    if (attack) {
        attack->UpdateHP();
        attack->UpdateTextLvl();
    }
    RecountDPS(rt);
    RecountDPC(rt);
    requestSave(rt);
}

void Reseter::CleanAll() {
    runtime().prefs().deleteAll();
}

}  // namespace tenfold
