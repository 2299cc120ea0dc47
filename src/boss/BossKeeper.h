// What the daily boss settles between runs, on the game's object: once the stored game is loaded
// it ends an attempt the last run quit during (as its time-out) and offers again a free rarity step
// a kill left waiting; a step taken on the rarity panel is spent and saved.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Signal.h"

namespace tenfold {

class BossKeeper : public Component {
public:
    void onCreated() override;

    // Shows the boss's reward panel while a step waits and some hero can take it.
    static void OfferWaitingStep(Runtime& rt);

private:
    Connection loaded_;
    Connection stepTaken_;
};

}  // namespace tenfold
