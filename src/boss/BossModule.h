// The daily boss: its fight, its room and its panels.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& bossModule();

}  // namespace tenfold
