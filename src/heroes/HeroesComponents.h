// The component types of the hero screens, with their references, values and actions.
#pragma once

#include "core/ComponentFactory.h"

namespace tenfold {

void registerHeroesComponents(ComponentFactory& factory);

}  // namespace tenfold
