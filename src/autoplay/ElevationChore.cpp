#include "autoplay/ElevationChore.h"

#include "core/GameInfo.h"

namespace tenfold::autoplay {

bool ElevationChore::worthElevating(const GameInfo& info, const PlayContext& context) {
    // Each entity adds a tenth of the heroes' damage: the bonus is 10 + entities, in tenths.
    const BigNum now = BigNum(info.money.entities) + 10;
    const BigNum after = now + BigNum(info.money.entitiesInactive);
    // Leaving a climb that still goes on throws away the levels it would still bring (and the
    // entities of those levels); only once it has stalled does a fresh start with more damage pay.
    const bool stalled = context.secondsSinceCycleBestRose >= kStalledSeconds;
    return stalled && after * 2 >= now * 3;
}

void ElevationChore::run(PlayerHands& hands, const PlayContext& context) {
    GameInfo* info = hands.rt().instance<GameInfo>();
    const bool ready = info && info->Heroes.size() > kGateHero &&
                       info->Heroes[kGateHero].lvlNow >= kGateLevel && worthElevating(*info, context);
    // finish also closes the panel an earlier run opened, should the conditions lapse during the
    // wait.
    if (!ready) return finish(hands);
    if (!waiting_) {
        waiting_ = hands.openTab("Artifacts");
        return;
    }
    waiting_ = false;
    if (hands.press("Canvas/Panels/Artifacts/Elevate"))
        hands.press("Canvas/Panels/ElevationPanel/Box/Elevate");
    hands.press("Canvas/Panels/ElevationPanel/Close");
    hands.closeTab("Artifacts");
}

void ElevationChore::finish(PlayerHands& hands) {
    if (!waiting_) return;
    waiting_ = false;
    hands.closeTab("Artifacts");
}

}  // namespace tenfold::autoplay
