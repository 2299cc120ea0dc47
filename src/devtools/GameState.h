// The game's state as JSON, for the driver's `state` and for tests; and the developer step that
// sets it directly (for tests and balancing only; the client never reaches it).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/Runtime.h"

namespace tenfold::devtools {

nlohmann::json stateToJson(Runtime& rt);

// Applies {"purse": {...}, "heroes": [...], "artifacts": [...], "achievements": [...],
// "vipLvl": N, "fight": {...}}, each part as its save section declares it. Refuses (with the reason) anything
// it does not know before changing anything.
bool applySet(Runtime& rt, const nlohmann::json& set, std::string& error);

}  // namespace tenfold::devtools
