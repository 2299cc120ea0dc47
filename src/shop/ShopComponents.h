// Registers the shop's component types with their references, values and actions.
#pragma once

#include "core/ComponentFactory.h"

namespace tenfold {

void registerShopComponents(ComponentFactory& factory);

}  // namespace tenfold
