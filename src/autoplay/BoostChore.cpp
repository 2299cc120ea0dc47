/*
 * Buys each boost whose timer is not on the fight screen, opening the panel only once a purchase
 * is due.
 */
#include "autoplay/BoostChore.h"

#include <string>

#include "core/GameInfo.h"

namespace tenfold::autoplay {

void BoostChore::run(PlayerHands& hands, const PlayContext& context) {
    GameInfo* info = hands.rt().instance<GameInfo>();
    if (!info || !context.gameStaysOpen) return;
    // Asked again for each boost, since a purchase lowers the gold: 45 (20 + 25) allows one, while
    // both need 65 at the start.
    auto affordable = [&] { return BigNum(info->money.gold) >= BigNum(kPrice + kGoldKept); };
    // The fight screen shows a boost's timer while it runs.
    const char* wanted[] = {"Dps", "Money"};
    bool opened = false;
    for (const char* boost : wanted) {
        if (hands.shown(std::string("Canvas/Fight/BoostTimers/") + boost) || !affordable()) continue;
        if (!opened && !(opened = hands.openFromFight("Boosts"))) return;
        hands.press(std::string("Canvas/Panels/Boosts/") + boost + "/Buy");
    }
    if (opened) hands.closePanel("Boosts");
}

}  // namespace tenfold::autoplay
