// The VIP level and the ether converted this month. Every converted unit of ether counts toward a
// level from 0 to 10 on the ladder below; the exchange and the monthly reset build on it.
#pragma once

#include <cstdint>

#include "core/BigNum.h"
#include "platform/Component.h"
#include "platform/Runtime.h"  // the singleton rule is defined there

namespace tenfold {

class VipSystem : public Component {
public:
    static constexpr std::int32_t kTopLevel = 10;

    std::int32_t vipLvl = 0;
    BigNum etherConverted;

    void onCreated() override { registerSingleton<VipSystem>(); }

    // Sets the level from the ether converted: the highest level whose requirement is met.
    void UpdateVipLvl() { vipLvl = LevelFor(etherConverted); }

    static std::int32_t LevelFor(const BigNum& converted);
    // The ether converted needed for a level (0 for level 0 and below, and past the top).
    static std::int64_t Requirement(std::int32_t vipLvl);
    // The target the panel's slider counts to while at a level: the next level's requirement,
    // 4000 at the top level (where the panel says "Maximum"), 0 below level 0.
    static std::int64_t VipEtherNeed(std::int32_t vipLvl);
};

}  // namespace tenfold
