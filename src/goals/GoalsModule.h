// Achievements with their statistics, and the action counters of the quests.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& goalsModule();

}  // namespace tenfold
