/*
 * Chooses a set of offers from the ownership of slots 52 to 57 and switches the offer objects to
 * match.
 */
#include "heroes/CheckDonateHeroes.h"

#include <vector>

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "platform/Runtime.h"

namespace tenfold {

void CheckDonateHeroes::CheckHeroes() {
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    // A slot beyond the end of the roster counts as not owned.
    auto owned = [&](std::size_t slot) {
        return slot < game.Heroes.size() && game.Heroes[slot].isBoughtDonate;
    };
    // Each later rule that holds overrides the earlier ones: the highest paid hero owned decides.
    std::vector<SceneObject*> shown;
    // Owning 53 and 55 ends with fives alone, whether or not 52 is owned; owning 57 leaves no
    // offer.
    if (!owned(52)) shown = {first, seventh};
    if (owned(52)) shown = {second};
    if (owned(53)) shown = {third};
    if (owned(54)) shown = {fours, eighth};
    if (owned(55)) shown = {fives};
    if (owned(56)) shown = {sixth};
    if (owned(57)) shown = {};
    // Visits the unchosen offers too, so those left on by an earlier call go off.
    for (SceneObject* o : {first, second, third, fours, fives, sixth, seventh, eighth}) {
        if (!o) continue;
        bool on = false;
        for (SceneObject* s : shown) on = on || s == o;
        o->setActive(on);
    }
}

}  // namespace tenfold
