// The shop's authored content (content/shop.json): the products the store sells with their type
// and price text, and the ad unit of each video slot.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Store.h"

namespace tenfold {

struct ShopProduct {
    StoreProduct product;
    std::string price;    // as the store shows it
    std::string nameKey;  // the localization key of its name
};

struct ShopContent {
    static constexpr std::size_t kSlots = 8;  // Gold1, Gold2, Gold3, TT1 .. TT5
    static constexpr std::array<const char*, kSlots> kUnitNames = {
        "rewardedUnitIdGold1", "rewardedUnitIdGold2", "rewardedUnitIdGold3", "rewardedUnitIdTT1",
        "rewardedUnitIdTT2",   "rewardedUnitIdTT3",   "rewardedUnitIdTT4",   "rewardedUnitIdTT5"};

    std::vector<ShopProduct> products;
    std::array<std::string, kSlots> adUnits;

    static ShopContent read(const std::string& dir);
    const ShopProduct* find(const std::string& id) const;
    std::vector<StoreProduct> catalogue() const;
};

}  // namespace tenfold
