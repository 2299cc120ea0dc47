// The goals' component types for the scene layouts: the quest board, its cards and panel, the
// achievement rows and the achievement toast.
#pragma once

#include "core/ComponentFactory.h"

namespace tenfold {

void registerGoalsComponents(ComponentFactory& factory);

}  // namespace tenfold
