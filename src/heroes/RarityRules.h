// The pure rules of rarity, hero chests and the altar: prices, draws and yields, with no state.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tenfold {

// The highest rarity a raise reaches; above it the rarity factor of the damage is 0.
constexpr std::int32_t kRarityTop = 64;
// From this rarity on a raise is paid in ether instead of gold.
constexpr std::int32_t kRarityEtherFrom = 55;

enum class RarityCurrency { Gold, Ether, None };

// The price of reaching rarity `rar`.
std::int32_t RarityPrice(std::int32_t rar);
// The currency of a raise from rarity `current` by one (None at the top or below 0).
RarityCurrency RarityRaiseCurrency(std::int32_t current);
const char* currencyName(RarityCurrency currency);

// A candidate of the free rarity step.
struct Rar {
    std::int32_t id = 0;  // roster slot
    std::int32_t rarity = 0;
};
// Selection-style sort by rarity, swapping only when a later entry is strictly lower.
std::vector<Rar> BubbleSort(std::vector<Rar> list);

// The roster slot a hero chest gives for the best level ever reached (nothing when the store has
// none) and a draw in 0..99.
std::int32_t ChestHeroSlot(std::optional<std::int64_t> lvlMaxHave, std::int32_t draw);
// The shards one chest adds for a draw in 0..99 to a hero that needs `priceShards` for a set.
std::int32_t ChestShards(std::int32_t draw, std::int32_t priceShards);

// The chests one altar slot yields: whole shard sets, or the owned hero given back, or nothing.
std::int32_t AltarChests(bool owned, std::int32_t shardsHave, std::int32_t shardsNeed,
                         std::int32_t priceInChests);

// The chests and price of a chest pack (type 0, 1 or 2); nothing for any other type.
struct ChestPack {
    std::int32_t price = 0;
    std::int32_t chests = 0;
};
std::optional<ChestPack> chestPack(std::int32_t type);

}  // namespace tenfold
