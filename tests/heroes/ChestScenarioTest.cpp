// The chests scenario of the README: packs for ore, a hero crafted from their shards, a rarity
// raised with gold and a hero given back at the altar, each step in the state and the store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/CoreModule.h"
#include "devtools/ScenarioRunner.h"
#include "scenes/GameSession.h"
#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;

TEST(ChestScenario, PacksCraftingARaiseAndTheAltarShowInTheStateAndTheStore) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    auto& session = game.session;
    const std::vector<json>& states = game.states;
    std::string error;
    ASSERT_TRUE(game.playExample("chests.jsonl", error)) << error;
    ASSERT_EQ(states.size(), 6u);
    PrefStore& store = session->runtime().prefs();
    const auto nyx = [&](std::size_t i) { return states[i]["heroes"][13]; };

    // Two packs of 25: 1000 ore, 50 chests counted, the shards in the state.
    EXPECT_EQ(states[1]["purse"]["ore"], "0");
    EXPECT_EQ(states[1]["quests"]["boughtChestWithHeroesForOre"], 50);
    EXPECT_EQ(states[1]["chests"]["lastOpened"].size(), 25u);
    const int shards = nyx(1)["priceShardsHave"];
    ASSERT_GE(shards, 30);

    // Crafted from 30 of them: owned at level 1, the rest kept.
    EXPECT_EQ(nyx(2)["isBought"], true);
    EXPECT_EQ(nyx(2)["lvlNow"], 1);
    EXPECT_EQ(nyx(2)["priceShardsHave"], shards - 30);

    // Simon from rarity 0 to 1 for 25 gold; his cap follows.
    EXPECT_EQ(states[3]["purse"]["gold"], "75");
    EXPECT_EQ(states[3]["heroes"][1]["rarity"], 1);
    EXPECT_EQ(states[3]["heroes"][1]["lvlMax"], 800);

    // The altar opens at the best level of 450; Nyx picked, without a set, is worth two chests.
    EXPECT_EQ(states[4]["altar"]["isAltarOpened"], 1);
    EXPECT_EQ(states[4]["altar"]["chestsCount"], 2);
    EXPECT_EQ(states[5]["chests"]["lastOpened"].size(), 2u);
    int won = 0;
    for (const json& o : states[5]["chests"]["lastOpened"])
        if (o["slot"] == 13) won += o["shards"].get<int>();
    const int have = shards - 30 + won;
    EXPECT_EQ(nyx(5)["isBought"], have >= 30);
    EXPECT_EQ(nyx(5)["lvlNow"], 1);

    // The store holds each step.
    EXPECT_EQ(store.getInt("isAltarOpened", 0), 1);
    EXPECT_EQ(store.getInt(storeKeyOf("rarity", 1), -1), 1);
    EXPECT_EQ(store.getInt(storeKeyOf("isBought", 13), -1), nyx(5)["isBought"].get<bool>() ? 1 : 0);
    EXPECT_EQ(store.getInt(storeKeyOf("shards", 13), -1), nyx(5)["priceShardsHave"].get<int>());
    EXPECT_EQ(store.getInt("boughtChestWithHeroesForOre", 0), 50);
}

}  // namespace
}  // namespace tenfold::testing
