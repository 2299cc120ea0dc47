// The elevation counters' save section: how many elevations, and how many of their hints were shown.
#pragma once

#include "core/GameInfo.h"
#include "core/SaveCatalog.h"

namespace tenfold {

// `game` null declares without binding.
void declareElevations(SaveCatalog& catalog, GameInfo* game);

}  // namespace tenfold
