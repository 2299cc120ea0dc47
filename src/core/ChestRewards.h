// Hero chests given as rewards: the quest board's last milestone, and later the daily gift and the
// altar. The chests serve them: while the chest service exists it connects to `openChest` and opens
// one hero chest per call (rt.statics<ChestRewards>()). Until something serves it a chest reward
// cannot be given, and the rules that grant one leave it for later instead of taking it away.
#pragma once

#include "platform/Signal.h"

namespace tenfold {

struct ChestRewards {
    Signal<> openChest;

    bool served() const { return openChest.size() > 0; }

    // Opens one hero chest; false, with nothing changed, while nothing serves the chests.
    bool OpenChestType() {
        if (!served()) return false;
        openChest.emit();
        return true;
    }
};

}  // namespace tenfold
