// The roster slots the hiring rules name: who is sold for ore and at what price, who comes only
// with purchases. Every other hero but the tap hero is hired with silver, or crafted from shards.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/ContentSlots.h"
#include "core/Hero.h"

namespace tenfold {

inline constexpr bool isShardSlot(std::size_t slot) {
    for (std::size_t s : kShardSlots)
        if (s == slot) return true;
    return false;
}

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
