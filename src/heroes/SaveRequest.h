// How the hero rules reach the save: a save right after a key action (core's requestSave), and
// whether this run has read the stored game yet (a game without a save, as some tools run it, has nothing to
// read).
#pragma once

#include "core/GameContext.h"
#include "core/SaveRequest.h"
#include "persistence/Save.h"

namespace tenfold {

inline bool storedGameLoaded(Runtime& rt) {
    const Save* save = gameContext(rt).find<Save>();
    return !save || save->hasLoaded;
}

}  // namespace tenfold
