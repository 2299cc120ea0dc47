#include "autoplay/ElevationChore.h"

#include "core/GameInfo.h"

namespace tenfold::autoplay {

void ElevationChore::run(PlayerHands& hands, const PlayContext& context) {
    GameInfo* info = hands.rt().instance<GameInfo>();
    if (!info || info->Heroes.size() <= 19 || info->Heroes[19].lvlNow < 100) return;
    // Each entity adds a tenth of the heroes' damage: the bonus is 10 + entities, in tenths.
    const BigNum now = BigNum(info->money.entities) + 10;
    const BigNum after = now + BigNum(info->money.entitiesInactive);
    const bool doubles = after >= now * 2;
    const bool stalled = context.secondsSinceBestLevelRose >= kStalledSeconds && after * 4 >= now * 5;
    if (!doubles && !stalled) return;
    if (!hands.openTab("Artifacts")) return;
    if (hands.press("Canvas/Panels/Artifacts/Elevate"))
        hands.press("Canvas/Panels/ElevationPanel/Box/Elevate");
    hands.press("Canvas/Panels/ElevationPanel/Close");
    hands.closeTab("Artifacts");
}

}  // namespace tenfold::autoplay
