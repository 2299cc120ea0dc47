// The player's possessions: the roster, the artifacts, the purse and the elevation counters.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

// Store keys of the heroes and artifacts are their prefix and the content id ("lvlNow12").
std::string storeKeyOf(std::string_view prefix, std::int64_t id);

const GameModule& coreModule();

}  // namespace tenfold
