// Buys the four-hour boosts (doubled damage, then doubled silver) on the boosts panel when one is
// not running, the gold allows it beyond the daily boss's first attempt, and it pays: only a game
// left open between visits uses the four hours (a quit game's time away is counted without them).
#pragma once

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class BoostChore : public Chore {
public:
    std::string_view name() const override { return "boosts"; }
    double periodSeconds() const override { return 60; }
    void run(PlayerHands& hands, const PlayContext& context) override;
    void finish(PlayerHands& hands) override { hands.closePanel("Boosts"); }

    static constexpr long kPrice = 20;
    static constexpr long kGoldKept = 25;  // today's first attempt at the daily boss
};

}  // namespace tenfold::autoplay
