// The free rarity step a daily-boss kill grants: the rule that grants it calls OfferFreeStep(),
// and the heroes serve it by opening the rarity reward panel (rt.statics<RarityRewards>()).
#pragma once

#include "platform/Signal.h"

namespace tenfold {

struct RarityRewards {
    Signal<> offerStep;

    bool served() const { return offerStep.size() > 0; }

    // Opens the reward panel with the three weakest owned heroes; false, with nothing changed,
    // while nothing serves it.
    bool OfferFreeStep() {
        if (!served()) return false;
        offerStep.emit();
        return true;
    }
};

}  // namespace tenfold
