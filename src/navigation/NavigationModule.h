// Navigation and the panels' helpers: the loader, the web links, the floor map, the window
// manager, the typewriter, the sound switches and the small switches of the panels.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& navigationModule();

}  // namespace tenfold
