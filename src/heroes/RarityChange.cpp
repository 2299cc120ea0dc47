/*
 * Brings what depends on a hero's rarity up to date after the roster was changed: the game's own
 * derived values first, then both damage figures, and last the list and sheet, if present.
 */
#include "heroes/RarityChange.h"

#include "combat/Damage.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "heroes/HeroInfo.h"
#include "heroes/HeroLvlCount.h"

namespace tenfold {

void afterRarityChange(Runtime& rt) {
    GameInfo& game = gameContext(rt).get<GameInfo>();
    game.MaxLvlUpdate();
    game.RarityPale();
    RecountDPS(rt);
    RecountDPC(rt);
    if (HeroLvlCount* list = rt.findComponent<HeroLvlCount>()) list->RefreshRows();
    // A negative heroIdInfo names no hero, so the sheet is left alone.
    if (HeroInfo* sheet = rt.findComponent<HeroInfo>(); sheet && sheet->heroIdInfo >= 0)
        sheet->UpdateHeroInfo(sheet->heroIdInfo);
}

}  // namespace tenfold
