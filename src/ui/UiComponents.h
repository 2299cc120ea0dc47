// The component types of the tab bar and the connectivity windows, by their layout names.
#pragma once

#include "core/ComponentFactory.h"

namespace tenfold {

void registerUiComponents(ComponentFactory& factory);

}  // namespace tenfold
