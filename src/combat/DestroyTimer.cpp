#include "combat/DestroyTimer.h"

#include "platform/SceneObject.h"

namespace tenfold {

// A repeating call of one run, not a routine: hiding the object (a window over the fight) would
// stop a routine for good and keep the effect forever, while the call still comes.
void DestroyTimer::onStarted() {
    scheduleOnce("Destroy", _time, [this] { object().destroy(); });
}

}  // namespace tenfold
