// The one way a rule asks for a save: the request goes out on the game's signal, the save (when
// the game has one) serves it and answers whether it wrote the game.
#pragma once

#include "core/GameSignals.h"
#include "platform/Runtime.h"

namespace tenfold {

// WorthKeeping leaves the store as it was while the purse holds nothing; Whole writes the game
// whatever the purse holds (a grant, the end of a boss attempt). Neither writes before the load.
inline bool requestSave(Runtime& rt, SaveScope scope = SaveScope::WorthKeeping) {
    SaveRequest request{scope};
    rt.statics<GameSignals>().saveRequested.emit(request);
    return request.written;
}

}  // namespace tenfold
