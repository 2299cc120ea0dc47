// The timed skills of the fight and elevation: their components, the stored end moments of their
// cooldowns and the lasting effects of the elevation count.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& skillsModule();

}  // namespace tenfold
