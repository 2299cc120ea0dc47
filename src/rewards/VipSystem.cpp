/*
 * Converts between converted ether and VIP levels through one table indexed by level.
 */
#include "rewards/VipSystem.h"

#include <array>

namespace tenfold {
namespace {

constexpr std::array<std::int64_t, VipSystem::kTopLevel + 1> kRequirements = {
    0, 100, 300, 500, 1000, 1500, 2000, 3000, 4000, 7000, 10000};

}  // namespace

// The last requirement met wins: 1200 passes 100, 300, 500 and 1000, so the level is 4.
std::int32_t VipSystem::LevelFor(const BigNum& converted) {
    std::int32_t level = 0;
    for (std::int32_t l = 1; l <= kTopLevel; ++l)
        if (converted >= BigNum(kRequirements[static_cast<std::size_t>(l)])) level = l;
    return level;
}

std::int64_t VipSystem::Requirement(std::int32_t vipLvl) {
    if (vipLvl <= 0 || vipLvl > kTopLevel) return 0;
    return kRequirements[static_cast<std::size_t>(vipLvl)];
}

std::int64_t VipSystem::VipEtherNeed(std::int32_t vipLvl) {
    if (vipLvl < 0) return 0;
    // Returning here keeps the index vipLvl + 1 inside the table; level 4 reads entry 5, 1500.
    if (vipLvl >= kTopLevel) return 4000;
    return kRequirements[static_cast<std::size_t>(vipLvl + 1)];
}

}  // namespace tenfold
