// What the gifts and rewards hand out, the same way each time: a hero keeps a higher level it
// already has, a currency is added by its number, and whatever changes damage is recounted at
// once and the game saved.
#pragma once

#include <cstdint>

#include "core/BigNum.h"
#include "core/Money.h"

namespace tenfold {

class Runtime;

// The purse field of a currency number: 0 gold, 1 ore, 2 silver, 3 entitie, 4 ether, 5 entities,
// 6 entitiesInactive; null for any other number.
SafeBigInt Money::*CurrencyField(std::int32_t currencyId);

// Gives the hero at a roster slot: it is bought for good and has at least level 1 (an owned hero
// keeps its level). Shows its pop-up, recounts damage and saves. False for a slot outside the roster.
bool GrantHero(Runtime& rt, std::int32_t slot);
// Adds to a currency of the purse; false, with nothing added, for an unknown currency number.
bool GrantCurrency(Runtime& rt, std::int32_t currencyId, const BigNum& amount);

void RecountDamage(Runtime& rt);
void SaveNow(Runtime& rt);

}  // namespace tenfold
