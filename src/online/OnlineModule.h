// The game services (sign-in, achievements, leaderboards) and the cloud record.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& onlineModule();

}  // namespace tenfold
