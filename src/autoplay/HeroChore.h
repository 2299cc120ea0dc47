// Buys hero levels on the hero list, one level a press, always the purchase with the most damage
// for its silver; saves up while that one is out of reach. Once an elevation would pay, the hero
// it waits for comes first until it stands at its level. Crafts the shard heroes whose shards are
// complete.
#pragma once

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class HeroChore : public Chore {
public:
    std::string_view name() const override { return "heroes"; }
    double periodSeconds() const override { return 5; }
    void run(PlayerHands& hands, const PlayContext& context) override;

    static constexpr int kMaxPressesPerRun = 200;
};

}  // namespace tenfold::autoplay
