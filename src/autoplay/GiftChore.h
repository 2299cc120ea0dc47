// Takes the daily gift: opens the gift calendar from its icon now and then, waits for the
// calendar's countdown to tick (a gift unlocks at the midnight after the last one, and the
// calendar sees it at its next second), presses "Take" when the button is there and closes it.
#pragma once

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class GiftChore : public Chore {
public:
    std::string_view name() const override { return "daily gift"; }
    // A look at the start of every visit, and every half hour while it lasts.
    double periodSeconds() const override { return waiting_ ? kTickSeconds : missed_ ? kRetrySeconds : 1800; }
    void run(PlayerHands& hands, const PlayContext& context) override;
    bool holdsScreen() const override { return waiting_; }
    void finish(PlayerHands& hands) override;

    static constexpr double kTickSeconds = 1.5;
    static constexpr double kRetrySeconds = 10;  // the icon was not on screen (the boss room)

private:
    bool waiting_ = false;  // the calendar is open, its countdown not yet ticked
    bool missed_ = false;   // the calendar could not be seen: another look soon
};

}  // namespace tenfold::autoplay
