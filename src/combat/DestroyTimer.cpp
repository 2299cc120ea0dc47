/*
 * Starting launches one routine that waits out _time, then destroys its own object.
 */
#include "combat/DestroyTimer.h"

#include "platform/SceneObject.h"

namespace tenfold {

void DestroyTimer::onStarted() {
    startRoutine(Run());
}

Routine DestroyTimer::Run() {
    co_await waitScaled(_time);
    object().destroy();
}

}  // namespace tenfold
