// Player comfort: the number format, the layout's scale and the mute key (stored in the profile),
// carrying the save as a line of text, and the key bindings of keyboard play.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& comfortModule();

}  // namespace tenfold
