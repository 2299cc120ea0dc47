// Artifacts: their rows, levels and prices, and the paid draws that first bring them.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& artifactsModule();

}  // namespace tenfold
