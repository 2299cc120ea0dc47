// Registers the daily boss's component types for the scene layouts.
#pragma once

#include "core/ComponentFactory.h"

namespace tenfold {

void registerBossComponents(ComponentFactory& factory);

}  // namespace tenfold
