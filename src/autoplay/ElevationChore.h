// Elevates once the cycle's climb has stalled and the elevation pays: the hero of slot 19 stands at
// level 100, the best level of this cycle (since the last elevation) has not risen for three hours,
// and the entities collected since the last elevation would raise the entities' bonus by half.
#pragma once

#include "autoplay/Chore.h"
#include "core/ContentSlots.h"
#include "core/GameInfo.h"

namespace tenfold::autoplay {

class ElevationChore : public Chore {
public:
    std::string_view name() const override { return "elevation"; }
    double periodSeconds() const override { return waiting_ ? kReadSeconds : 30; }
    void run(PlayerHands& hands, const PlayContext& context) override;
    bool holdsScreen() const override { return waiting_; }
    void finish(PlayerHands& hands) override;

    // The elevation button reads its cooldown a moment after the artifacts panel shows it.
    static constexpr double kReadSeconds = 2;

    static constexpr double kStalledSeconds = 3 * 3600;
    static constexpr std::size_t kGateHero = kSlotElevationHero;  // elevation waits for this hero
    static constexpr std::int32_t kGateLevel = 100;

    // The cycle has stalled and the entities collected since the last elevation would pay for one
    // (whether or not the gate hero stands at its level yet).
    static bool worthElevating(const GameInfo& info, const PlayContext& context);

private:
    bool waiting_ = false;  // the artifacts panel is open for the elevation button to get ready
};

}  // namespace tenfold::autoplay
