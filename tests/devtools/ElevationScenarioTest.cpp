// The example scenario of elevation and the artifact draw, played through the scenario runner.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devtools/ScenarioRunner.h"
#include "scenes/GameSession.h"
#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;

TEST(ElevationScenario, ElevatesCarriesTheEntitiesOverThenDrawsAndLevelsTheBanner) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    const std::vector<json>& states = game.states;
    std::string error;
    ASSERT_TRUE(game.playExample("elevate-and-draw.jsonl", error)) << error;
    ASSERT_EQ(states.size(), 6u);
    const json &before = states[0], &elevated = states[1], &hired = states[2], &offered = states[3],
               &taken = states[4], &levelled = states[5];

    EXPECT_EQ(before["fight"]["lvl"], 100);
    // Entities carried over, heroes reset, the fight back at level 1.
    EXPECT_EQ(elevated["purse"]["entities"], "900");
    EXPECT_EQ(elevated["purse"]["entitiesInactive"], "0");
    EXPECT_EQ(elevated["purse"]["silver"], "10");
    EXPECT_EQ(elevated["heroes"][0]["lvlNow"], 1);
    for (int slot : {1, 5, 19}) EXPECT_EQ(elevated["heroes"][slot]["lvlNow"], 0) << slot;
    EXPECT_EQ(elevated["fight"]["lvl"], 1);
    EXPECT_EQ(elevated["fight"]["lvlMob"], 1);
    EXPECT_EQ(elevated["elevations"], 1);
    EXPECT_EQ(elevated["DPS"], "0");
    // The draw offers the one artifact left; taking it and levelling it raise DPS each time.
    EXPECT_EQ(offered["artifactDraw"]["offer"], 5);
    EXPECT_EQ(offered["purse"]["entities"], "898");
    EXPECT_EQ(offered["DPS"], hired["DPS"]);
    EXPECT_EQ(taken["artifacts"][5]["lvlNow"], 1);
    EXPECT_EQ(taken["artifactDraw"]["count"], 1);
    EXPECT_EQ(levelled["artifacts"][5]["lvlNow"], 2);
    const auto dps = [](const json& s) { return std::stoll(s["DPS"].get<std::string>()); };
    EXPECT_GT(dps(taken), dps(hired));
    EXPECT_GT(dps(levelled), dps(taken));
}

}  // namespace
}  // namespace tenfold::testing
