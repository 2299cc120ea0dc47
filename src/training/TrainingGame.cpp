/*
 * Refreshes two damage labels each frame from the shared damage values, and activates the
 * first-start object once at the start of a new game.
 */
#include "training/TrainingGame.h"

#include "core/DamageValues.h"
#include "core/NumberDisplay.h"
#include "platform/PrefStore.h"
#include "platform/Runtime.h"

namespace tenfold {

void TrainingDisplayDamage::onFrame() {
    const DamageValues& dv = runtime().statics<DamageValues>();
    ShowNumberOn(runtime(), dpsText, dv.DPS);
    ShowNumberOn(runtime(), dpcText, dv.DPC);
}

void TrainingGame::onStarted() {
    PrefStore& store = runtime().prefs();
    // A missing key counts as a first start, as does a stored 1; writing 0 afterwards makes later
    // starts return here.
    if (store.hasKey(kKey) && store.getInt(kKey) != 1) return;
    if (firstStart) firstStart->setActive(true);
    store.setInt(kKey, 0);
}

}  // namespace tenfold
