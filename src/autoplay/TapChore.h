// Taps the enemy, or the daily boss while its room is shown, at the player's rate.
#pragma once

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class TapChore : public Chore {
public:
    explicit TapChore(double tapsPerSecond) : period_(tapsPerSecond > 0 ? 1.0 / tapsPerSecond : 1e9) {}
    std::string_view name() const override { return "tap"; }
    double periodSeconds() const override { return period_; }
    bool isTapping() const override { return true; }
    // A player taps the enemy only while no panel of the tabs lies over it.
    void run(PlayerHands& hands, const PlayContext&) override {
        if (!hands.panelOpen()) hands.tapFight();
    }

private:
    double period_;
};

}  // namespace tenfold::autoplay
