// The shop: store purchases and their grants, rewarded videos and their rewards.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& shopModule();

}  // namespace tenfold
