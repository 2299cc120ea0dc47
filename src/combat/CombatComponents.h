// The fight's component types, by their layout names.
#pragma once

#include "core/ComponentFactory.h"

namespace tenfold {

void registerCombatComponents(ComponentFactory& factory);

}  // namespace tenfold
