// The component types of saving, offline progress, time skips and the reset, by their layout names.
#pragma once

#include "core/ComponentFactory.h"

namespace tenfold {

void registerPersistenceComponents(ComponentFactory& factory);

}  // namespace tenfold
