// The fight, its damage model and its loot.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& combatModule();

}  // namespace tenfold
