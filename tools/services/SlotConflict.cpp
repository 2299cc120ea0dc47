/*
 * Checks a strategy name against the four allowed and picks a conflict's winner by exact string
 * comparison.
 */
#include "SlotConflict.h"

namespace tenfold::services {

std::optional<std::string> knownConflictStrategy(const std::string& name) {
    for (const char* known : {"UseLongestPlaytime", "UseMostRecentlySaved", "UseOriginal", "UseUnmerged"})
        if (name == known) return name;
    return std::nullopt;
}

SlotWinner resolveSlotConflict(const std::string& strategy, const StoredSlot& incoming,
                               const StoredSlot& stored) {
    if (strategy == "UseMostRecentlySaved") return SlotWinner::Incoming;
    if (strategy == "UseOriginal") return SlotWinner::Stored;
    if (strategy == "UseUnmerged") return SlotWinner::Neither;
    // Names not matched above end here too, so they should pass knownConflictStrategy first; 500
    // against 400 played keeps the 500.
    return incoming.played > stored.played ? SlotWinner::Incoming : SlotWinner::Stored;
}

}  // namespace tenfold::services
