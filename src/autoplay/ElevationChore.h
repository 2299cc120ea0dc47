// Elevates when it pays: once the hero of slot 19 stands at level 100 and the entities collected
// since the last elevation would at least double the entities' bonus, or raise it by a quarter
// when the best level has not risen for twenty minutes of play.
#pragma once

#include "autoplay/Chore.h"

namespace tenfold::autoplay {

class ElevationChore : public Chore {
public:
    std::string_view name() const override { return "elevation"; }
    double periodSeconds() const override { return 30; }
    void run(PlayerHands& hands, const PlayContext& context) override;

    static constexpr double kStalledSeconds = 20 * 60;
};

}  // namespace tenfold::autoplay
