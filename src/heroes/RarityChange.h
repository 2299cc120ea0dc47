// What follows every change of a hero's rarity: the level caps, frames and titles, the damage,
// the rows and the sheet on screen.
#pragma once

#include "platform/Runtime.h"

namespace tenfold {

void afterRarityChange(Runtime& rt);

}  // namespace tenfold
