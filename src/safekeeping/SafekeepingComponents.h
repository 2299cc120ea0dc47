// Registers the safekeeping components the scene layouts name: the save warning, the restore
// notice, the backups panel and its rows.
#pragma once

#include "core/ComponentFactory.h"

namespace tenfold {

void registerSafekeepingComponents(ComponentFactory& factory);

}  // namespace tenfold
