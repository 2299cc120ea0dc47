// The ten action counters that the quests follow; other components only increment them, the quest
// board reads them and sets them to 0 at every deal. They are saved with the rest of the game.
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
    // Sets the ten counters to 0 (the name the rules give it begins with a Cyrillic capital Es).
    void Clean();

    void onCreated() override { registerSingleton<QuestsLog>(); }
};

}  // namespace tenfold
