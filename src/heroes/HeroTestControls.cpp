/*
 * Steps a slot number on a label and adds one rarity to the hero in that slot.
 */
#include "heroes/HeroTestControls.h"

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/SaveRequest.h"
#include "platform/Runtime.h"

namespace tenfold {

void HeroVibrat::HeroNow() {
    // Wraps before 30: 28 gives 29, 29 gives 1, so stepping never lands on slot 0.
    heroStat = heroStat + 1 >= 30 ? 1 : heroStat + 1;
    if (_heroCountText) _heroCountText->text = std::to_string(heroStat);
}

void HeroKachnyl::UpgradeHero() {
    if (!_heroVibrat) return;
    GameInfo& game = gameContext(runtime()).get<GameInfo>();
    const auto slot = static_cast<std::size_t>(_heroVibrat->heroStat);
    if (slot >= game.Heroes.size()) return;
    Hero h = game.Heroes[slot];
    h.rarity += 1;
    game.Heroes[slot] = h;
    game.MaxLvlUpdate();
    requestSave(runtime());
}

}  // namespace tenfold
