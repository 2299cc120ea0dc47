// Collects the daily rewards of the premium items and subscriptions the player owns: opens the
// rewards panel from its icon, presses "Collect all" when rewards are due (the button shows only
// then) and closes the panel.
#pragma once

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class DailyRewardChore : public Chore {
public:
    std::string_view name() const override { return "daily rewards"; }
    double periodSeconds() const override { return 1800; }
    void run(PlayerHands& hands, const PlayContext&) override {
        if (!hands.openFromFight("Rewards")) return;
        hands.press("Canvas/Panels/Rewards/GetAll");
        hands.closePanel("Rewards");
    }
    void finish(PlayerHands& hands) override { hands.closePanel("Rewards"); }
};

}  // namespace tenfold::autoplay
