// The safekeeping of the player's save: the warning while progress cannot be saved, the notice of
// a recovered store, the backups and going back to one.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& safekeepingModule();

}  // namespace tenfold
