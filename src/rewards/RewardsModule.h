// VIP, the bought boosts and the offers.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& rewardsModule();

}  // namespace tenfold
