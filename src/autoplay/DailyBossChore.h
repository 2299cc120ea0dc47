// Fights the daily boss when the player's damage over the 30 seconds of an attempt (the heroes'
// and the taps' at the player's rate) is at least twice the boss's HP, buying the attempt with
// gold; leaves the room when there is nothing more to win today.
#pragma once

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class DailyBossChore : public Chore {
public:
    std::string_view name() const override { return "daily boss"; }
    double periodSeconds() const override { return busy_ ? 1 : 30; }
    void run(PlayerHands& hands, const PlayContext& context) override;
    // The main fight is shown again: the room takes the heroes' damage away from it.
    void finish(PlayerHands& hands) override;
    bool holdsScreen() const override { return busy_; }

    static constexpr int kSafetyFactor = 2;

private:
    bool busy_ = false;  // the room is opening or shown: back within a second
};

}  // namespace tenfold::autoplay
