// The daily boss's scenario of the README, played through the driver: a kill and its free rarity
// step, then a time-out that kills heroes for a day with their countdowns on the hero rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameSignals.h"
#include "devtools/ScenarioRunner.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"
#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;

TEST(BossScenario, AKillGivesTheFreeRarityStepAndATimeOutKillsHeroesForADay) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    auto& session = game.session;
    const std::vector<json>& states = game.states;
    std::string error;
    int steps = 0;
    const Connection c = session->runtime().statics<GameSignals>().freeRarityStep.connect([&] { ++steps; });
    ASSERT_TRUE(game.playExample("daily-boss.jsonl", error)) << error;
    ASSERT_EQ(states.size(), 7u);
    auto boss = [&](std::size_t i) { return states[i]["boss"]; };

    EXPECT_EQ(boss(0)["price"], "25");
    EXPECT_EQ(boss(1)["room"], "boss");
    EXPECT_EQ(states[1]["purse"]["gold"], "975");
    // The kill: one level up, the attempt counted, back in the main room with the step offered.
    EXPECT_EQ(boss(2)["BossLvl"], 14);
    EXPECT_EQ(boss(2)["BossKills"], 2);
    EXPECT_EQ(boss(2)["room"], "main");
    EXPECT_EQ(boss(2)["rarityStepWaiting"], true);
    EXPECT_EQ(boss(3)["rarityStepWaiting"], false);
    EXPECT_EQ(steps, 1);
    // The second attempt costs 50 and runs out.
    EXPECT_EQ(boss(4)["room"], "boss");
    EXPECT_EQ(states[5]["purse"]["gold"], "925");
    EXPECT_EQ(boss(5)["isNoTime"], true);
    EXPECT_EQ(boss(5)["BossKills"], 3);
    EXPECT_EQ(boss(5)["BossLvl"], 14);
    int dead = 0;
    for (std::size_t slot = 1; slot <= 3; ++slot) {
        const json& hero = states[6]["heroes"][slot];
        if (!hero["isDead"].get<bool>()) continue;
        ++dead;
        EXPECT_GT(hero["deadCallDown"].get<int>(), 86390);
        // The hero's row shows its countdown.
        SceneObject* timer = session->runtime().find("Canvas/Panels/Heroes/Pages/Silver/List/Hero" +
                                                     std::to_string(slot) + "/Timer");
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->activeInHierarchy());
    }
    EXPECT_GE(dead, 1);
    EXPECT_FALSE(states[6]["heroes"][0]["isDead"].get<bool>());
}

}  // namespace
}  // namespace tenfold::testing
