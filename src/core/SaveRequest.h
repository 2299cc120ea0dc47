// The one way a rule asks for a save, and asks the save of itself: the request goes out on the
// game's signals, the save (when the game has one) serves it and answers whether it wrote the game
// and whether it has read the stored game yet.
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

inline SaveStatus saveStatus(Runtime& rt) {
    SaveStatus status;
    rt.statics<GameSignals>().saveStatusAsked.emit(status);
    return status;
}

// Whether this run has read the stored game yet; a game without a save (as some tools run it) has
// nothing to read.
inline bool storedGameLoaded(Runtime& rt) {
    const SaveStatus status = saveStatus(rt);
    return !status.present || status.loaded;
}

}  // namespace tenfold
