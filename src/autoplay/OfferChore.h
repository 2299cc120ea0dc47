// Deals with the pop-ups over the fight as a player who pays nothing: an offer's pop-up is put
// away with "Later", and the one-time encouragement is taken with its button (its 300 gold).
#pragma once

#include <string>

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class OfferChore : public Chore {
public:
    std::string_view name() const override { return "offers"; }
    double periodSeconds() const override { return 1; }
    void run(PlayerHands& hands, const PlayContext&) override {
        hands.press("Canvas/Fight/Offers/Encouragement/Take");
        for (int offer = 1; offer <= 4; ++offer)
            hands.press("Canvas/Fight/Offers/Sale" + std::to_string(offer) + "/Later");
    }
};

}  // namespace tenfold::autoplay
