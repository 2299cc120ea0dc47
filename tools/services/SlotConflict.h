// Which copy of a slot stays when a save names a version the slot has moved past (another device
// saved in between). The strategies are the ones the game authors for its cloud slot:
//   UseLongestPlaytime   the copy with more play in it; on a tie the stored copy stays
//   UseMostRecentlySaved the copy being saved now (it is the latest on the service's clock)
//   UseOriginal          the stored copy, the first of the two to reach the service
//   UseUnmerged          neither: the save is refused and the game decides
#pragma once

#include <optional>
#include <string>

#include "GameStore.h"

namespace tenfold::services {

enum class SlotWinner { Incoming, Stored, Neither };

// The strategy named as the game sends it; nothing for a name it does not know.
std::optional<std::string> knownConflictStrategy(const std::string& name);

SlotWinner resolveSlotConflict(const std::string& strategy, const StoredSlot& incoming,
                               const StoredSlot& stored);

}  // namespace tenfold::services
