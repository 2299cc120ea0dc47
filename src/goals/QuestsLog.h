// The ten action counters that the quests track; other components only increment them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Component.h"
#include "platform/Runtime.h"  // the singleton rule is defined there

namespace tenfold {

class QuestsLog : public Component {
public:
    std::int32_t clickCount = 0;
    std::int32_t critCount = 0;
    std::int32_t enemyDeadCount = 0;
    std::int32_t bossDeadCount = 0;
    std::int32_t boughtChestWithHeroesForOre = 0;
    std::int32_t boughtChestWithHeroesForGold = 0;
    std::int32_t heroUpgradeCount = 0;
    std::int32_t elevationCount = 0;
    std::int32_t bossDailyDeadCount = 0;
    std::int32_t timeScrollerCount = 0;

    static constexpr std::array<std::string_view, 10> kKeys = {"clickCount",
                                                               "critCount",
                                                               "enemyDeadCount",
                                                               "bossDeadCount",
                                                               "boughtChestWithHeroesForOre",
                                                               "boughtChestWithHeroesForGold",
                                                               "heroUpgradeCount",
                                                               "elevationCount",
                                                               "bossDailyDeadCount",
                                                               "timeScrollerCount"};
    std::int32_t& counter(std::size_t index);

    void onCreated() override { registerSingleton<QuestsLog>(); }
};

}  // namespace tenfold
