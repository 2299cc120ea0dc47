// Draws artifacts and levels them with entities, which also strengthen the heroes (each entity is
// a tenth more damage): a draw when it costs at most a quarter of the entities, a level when it
// costs at most a twentieth; levels of purchase artifacts only with the ether for them.
#pragma once

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class ArtifactChore : public Chore {
public:
    std::string_view name() const override { return "artifacts"; }
    double periodSeconds() const override { return 60; }
    void run(PlayerHands& hands, const PlayContext& context) override;

    static constexpr int kDrawShare = 4;    // a draw may take 1/4 of the entities
    static constexpr int kLevelShare = 20;  // a level 1/20
    static constexpr int kMaxPressesPerRun = 50;
};

}  // namespace tenfold::autoplay
