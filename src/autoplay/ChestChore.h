// Buys hero chests in the chest shop with the ore at hand, and with gold beyond what the daily
// boss's attempts need; clicks through each opening.
#pragma once

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class ChestChore : public Chore {
public:
    std::string_view name() const override { return "chests"; }
    double periodSeconds() const override { return 60; }
    void run(PlayerHands& hands, const PlayContext& context) override;

    static constexpr int kGoldKept = 200;
};

}  // namespace tenfold::autoplay
