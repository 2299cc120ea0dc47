// The shared records: the game state every rule reads (GameInfo) and the purse's save section.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& coreModule();

}  // namespace tenfold
