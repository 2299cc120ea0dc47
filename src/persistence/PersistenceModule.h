// Saving and loading, the network clock, offline progress.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& persistenceModule();

}  // namespace tenfold
