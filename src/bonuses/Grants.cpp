/*
 * Gives heroes and currency to the player for the bonus panels and brings the damage up to date
 * where the grant affects it. Both grants refuse an unknown id with false before touching
 * anything, then change a copy and write it back whole. They differ in saving: GrantHero saves by
 * itself, while after GrantCurrency the caller has to call SaveNow.
 */
#include "bonuses/Grants.h"

#include <algorithm>

#include "combat/Damage.h"
#include "combat/DropPopup.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/GameSignals.h"
#include "core/SaveRequest.h"

namespace tenfold {

// Returns a pointer to a member, so the caller can apply it to whichever Money it holds; an
// unknown id gives null and must be tested.
SafeBigInt Money::*CurrencyField(std::int32_t currencyId) {
    switch (currencyId) {
        case 0:
            return &Money::gold;
        case 1:
            return &Money::ore;
        case 2:
            return &Money::silver;
        case 3:
            return &Money::entitie;
        case 4:
            return &Money::ether;
        case 5:
            return &Money::entities;
        case 6:
            return &Money::entitiesInactive;
        default:
            return nullptr;
    }
}

// The damage per second goes first, because the tap damage carries a share of it.
void RecountDamage(Runtime& rt) {
    RecountDPS(rt);
    RecountDPC(rt);
}

void SaveNow(Runtime& rt) {
    requestSave(rt);
}

bool GrantHero(Runtime& rt, std::int32_t slot) {
    GameInfo& game = gameContext(rt).get<GameInfo>();
    if (slot < 0 || static_cast<std::size_t>(slot) >= game.Heroes.size()) return false;
    Hero hero = game.Heroes[static_cast<std::size_t>(slot)];
    grantPremiumHero(hero);
    game.Heroes[static_cast<std::size_t>(slot)] = hero;
    // The popup is optional: a game without one still grants the hero.
    if (DropPopup* popups = gameContext(rt).find<DropPopup>()) popups->CreatePopup(hero.name, hero.icon);
    // Sent only after the hero is written back, so listeners find the new state in the roster.
    rt.statics<GameSignals>().heroesChanged.emit();
    RecountDamage(rt);
    SaveNow(rt);
    return true;
}

bool GrantCurrency(Runtime& rt, std::int32_t currencyId, const BigNum& amount) {
    SafeBigInt Money::*field = CurrencyField(currencyId);
    if (!field) return false;
    GameInfo& game = gameContext(rt).get<GameInfo>();
    Money m = game.money;
    m.add(field, amount);
    game.money = m;
    // Entities feed the damage bonus.
    if (field == &Money::entities) RecountDamage(rt);
    return true;
}

}  // namespace tenfold
