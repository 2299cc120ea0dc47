// The tab bar, the update and connectivity windows.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& uiModule();

}  // namespace tenfold
