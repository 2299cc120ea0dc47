// The component types of the skill row, the running-effect icons and the elevation button, with
// their references, values and actions.
#pragma once

#include "core/ComponentFactory.h"

namespace tenfold {

void registerSkillsComponents(ComponentFactory& factory);

}  // namespace tenfold
