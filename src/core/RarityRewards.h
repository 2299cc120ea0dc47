// The free rarity step a daily-boss kill grants: the rule that grants it calls OfferFreeStep(),
// and the heroes serve it by opening the rarity reward panel (rt.statics<RarityRewards>()). The
// step is the granting rule's until a hero has taken it there (stepTaken).
#pragma once

#include "platform/Signal.h"

namespace tenfold {

struct RarityRewards {
    // Opens the panel and sets the flag when some hero can take a step.
    Signal<bool&> offerStep;
    // A hero took the offered step on the panel.
    Signal<> stepTaken;

    bool served() const { return offerStep.size() > 0; }

    // Opens the reward panel with the three weakest owned heroes; false, with nothing opened,
    // while nothing serves it or no hero can take a step (a window with nothing to pick would
    // hold the screen).
    bool OfferFreeStep() {
        bool opened = false;
        offerStep.emit(opened);
        return opened;
    }
};

}  // namespace tenfold
