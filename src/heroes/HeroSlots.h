// The roster slots the hiring rules name: who is sold for ore and at what price, who comes only
// with purchases. Every other hero but the tap hero is hired with silver, or crafted from shards.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Hero.h"

namespace tenfold {

struct OreOffer {
    std::size_t slot;
    std::int32_t price;  // ore
};
inline constexpr std::array<OreOffer, 5> kOreOffers = {{{30, 5}, {48, 20}, {49, 35}, {50, 510}, {51, 85}}};

// The heroes crafted from shards instead of hired.
inline constexpr std::array<std::size_t, 12> kShardSlots = {13, 24, 31, 32, 33, 34, 36, 37, 39, 40, 44, 47};

inline constexpr bool isShardSlot(std::size_t slot) {
    for (std::size_t s : kShardSlots)
        if (s == slot) return true;
    return false;
}

inline constexpr std::size_t kFirstPaidSlot = 52;  // the three dragons, then the three gods
inline constexpr std::size_t kLastPaidSlot = 57;

enum class HeroPage { Silver, Shards, Ore, Paid };

inline bool isOreSlot(std::size_t slot) {
    for (const OreOffer& o : kOreOffers)
        if (o.slot == slot) return true;
    return false;
}

// The page of the hero list a hero's row stands on; the tap hero heads the silver page.
inline HeroPage pageOf(std::size_t slot, const Hero& hero) {
    if (hero.isSharded) return HeroPage::Shards;
    if (isOreSlot(slot)) return HeroPage::Ore;
    if (slot >= kFirstPaidSlot && slot <= kLastPaidSlot) return HeroPage::Paid;
    return HeroPage::Silver;
}

}  // namespace tenfold
