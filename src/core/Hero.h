// A hero of the roster: authored data, progress and derived values in one value record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/BigNum.h"

namespace tenfold {

struct Hero {
    std::string name;
    std::string nameId;
    std::int32_t id = 0;
    std::string icon;  // picture id of the portrait
    std::string pale;  // picture id of the rarity frame, derived
    std::string rank;  // rarity title, derived
    std::int32_t lvlNow = 0;
    std::int32_t lvlMax = 0;
    std::int32_t rarity = 0;
    bool isDead = false;
    std::int32_t deadCallDown = 0;
    bool isSharded = false;
    bool isBought = false;
    std::int32_t priceShardsHave = 0;
    std::int32_t priceShards = 0;
    bool isBoughtDonate = false;
    std::string startDamageString;
    BigNum startDamage;
    BigNum upgradeDamage;
    std::string startPriceString;
    BigNum startPrice;
};

// A premium hero given by a gift or a purchase: bought for good and at least at level 1; one the
// player owns already keeps its level.
inline void grantPremiumHero(Hero& hero) {
    hero.lvlNow = std::max(hero.lvlNow, 1);
    hero.isBoughtDonate = true;
}

}  // namespace tenfold
