/*
 * Works out rarity prices, chest draws and altar yields from the arguments alone, without touching
 * the game. Chest draws are looked up in tables of cumulative bands, so the caller supplies the
 * random number and equal arguments give equal results.
 */
#include "heroes/RarityRules.h"

#include <utility>

namespace tenfold {

std::int32_t RarityPrice(std::int32_t rar) {
    // The first steps grow by 25, so rarity 3 costs 75; rarity 0 and anything outside 0 to 64 cost
    // 0.
    if (rar >= 0 && rar <= 4) return 25 * rar;
    if (rar >= 5 && rar <= 14) return 200;
    if (rar >= 15 && rar <= 24) return 300;
    if (rar >= 25 && rar <= 34) return 400;
    if (rar >= 35 && rar <= 44) return 500;
    if (rar >= 45 && rar <= 54) return 750;
    if (rar >= 55 && rar <= 64) return 700;
    return 0;
}

RarityCurrency RarityRaiseCurrency(std::int32_t current) {
    if (current < 0 || current >= kRarityTop) return RarityCurrency::None;
    // The present rarity decides, not the one reached: going from 54 to 55 still costs gold, and
    // going from 55 to 56 costs ether.
    return current < kRarityEtherFrom ? RarityCurrency::Gold : RarityCurrency::Ether;
}

const char* currencyName(RarityCurrency currency) {
    switch (currency) {
        case RarityCurrency::Gold:
            return "gold";
        case RarityCurrency::Ether:
            return "ether";
        case RarityCurrency::None:
            break;
    }
    return "none";
}

// Equal rarities may change their order: with rarities 5, 5, 3 the first 5 is swapped with the 3
// and ends up behind the second 5.
std::vector<Rar> BubbleSort(std::vector<Rar> list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t k = i + 1; k < list.size(); ++k)
            if (list[k].rarity < list[i].rarity) std::swap(list[i], list[k]);
    return list;
}

namespace {

struct Band {
    std::int32_t slot;
    std::int32_t lastDraw;  // the band covers the draws up to this one
};

// Bands must be listed by rising lastDraw, since the first one that reaches the draw wins. A draw
// beyond the last band falls to the last slot.
template <std::size_t N>
std::int32_t pick(const Band (&bands)[N], std::int32_t draw) {
    for (const Band& b : bands)
        if (draw <= b.lastDraw) return b.slot;
    return bands[N - 1].slot;
}

}  // namespace

std::int32_t ChestHeroSlot(std::optional<std::int64_t> lvlMaxHave, std::int32_t draw) {
    // A band's chance is the distance from the previous lastDraw: here slot 13 has 60 draws of
    // 100, slot 39 has 30 and slot 31 has 10.
    static constexpr Band kLow[] = {{13, 59}, {39, 89}, {31, 99}};
    static constexpr Band kMiddle[] = {{13, 46}, {39, 69}, {31, 85}, {34, 94}, {47, 99}};
    static constexpr Band kHigh[] = {{13, 29}, {39, 44}, {33, 49}, {34, 64}, {47, 71},
                                     {24, 76}, {32, 84}, {36, 92}, {37, 97}, {44, 99}};
    static constexpr Band kTop[] = {{13, 19}, {39, 39}, {33, 44}, {24, 70},
                                    {36, 83}, {37, 91}, {44, 96}, {40, 99}};
    // The limits are inclusive: level 400 uses the low table and 401 the middle one.
    if (!lvlMaxHave || *lvlMaxHave <= 400) return pick(kLow, draw);
    if (*lvlMaxHave <= 2000) return pick(kMiddle, draw);
    if (*lvlMaxHave <= 3000) return pick(kHigh, draw);
    return pick(kTop, draw);
}

std::int32_t ChestShards(std::int32_t draw, std::int32_t priceShards) {
    if (draw <= 32) return 1;
    if (draw <= 65) return 2;
    if (draw <= 98) return 3;
    // Only draw 99 gets here and gives a whole set; the other three results have 33 draws each.
    return priceShards;
}

std::int32_t AltarChests(bool owned, std::int32_t shardsHave, std::int32_t shardsNeed,
                         std::int32_t priceInChests) {
    if (shardsNeed <= 0) return 0;  // not a shard hero: nothing to divide by
    // The division comes first and drops the remainder: 25 shards at 10 a set and 3 chests a set
    // give 2 * 3 = 6.
    if (shardsHave >= shardsNeed) return shardsHave / shardsNeed * priceInChests;
    return owned ? priceInChests : 0;
}

std::optional<ChestPack> chestPack(std::int32_t type) {
    switch (type) {
        case 0:
            return ChestPack{20, 1};
        case 1:
            return ChestPack{100, 5};
        case 2:
            return ChestPack{500, 25};
        default:
            return std::nullopt;
    }
}

}  // namespace tenfold
