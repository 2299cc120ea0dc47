// Requests that cross subsystems without one knowing the other: the fight asks for a save, the
// save (when the game has one) serves it. rt.statics<GameSignals>().
#pragma once

#include "platform/Signal.h"

namespace tenfold {

struct GameSignals {
    Signal<> saveRequested;
};

}  // namespace tenfold
