// The scenario of the README: the hero list pressed like a player, checked against the rules'
// figures computed here on their own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/SaveCatalog.h"
#include "devtools/ScenarioRunner.h"
#include "scenes/GameSession.h"
#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;

// The price of buying levels from `from` while L < `to`, for a base price: base x 1.07^L each,
// four times from a milestone level.
BigNum levels(long base, int from, int to) {
    BigNum sum;
    for (int level = from; level < to; ++level) {
        BigNum term = BigNum(base) * pow(107, level) / pow(100, level);
        for (int m : {9, 24, 49, 74, 99, 149, 199, 999})
            if (level == m) term *= 4;
        sum += term;
    }
    return sum;
}

BigNum big(const json& v) {
    return *BigNum::parse(v.get<std::string>());
}

TEST(HeroScenario, HiringAndLevellingChangeThePurseDamageAndStoreAsTheRulesSay) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    auto& session = game.session;
    devtools::ScenarioRunner& runner = *game.runner;
    const std::vector<json>& states = game.states;
    std::string error;
    ASSERT_TRUE(game.playExample("heroes.jsonl", error)) << error;
    ASSERT_EQ(states.size(), 7u);
    auto silver = [&](std::size_t i) { return big(states[i]["purse"]["silver"]); };

    // Simon (50 silver, 3 damage) and Mira (370 silver, 15 damage) hired from level 0.
    EXPECT_EQ(silver(0), BigNum(2000000));
    EXPECT_EQ(silver(1), silver(0) - 50 - 370);
    EXPECT_EQ(states[1]["heroes"][1]["lvlNow"], 1);
    EXPECT_EQ(states[1]["heroes"][2]["lvlNow"], 1);
    EXPECT_EQ(states[1]["simpleHeroes"], 2);
    EXPECT_EQ(states[1]["DPS"], "18");

    // x10 from level 1: nine terms, L = 1 .. 9.
    EXPECT_EQ(states[2]["heroList"]["step"], 10);
    EXPECT_EQ(silver(3), silver(2) - levels(50, 1, 10));
    EXPECT_EQ(states[3]["heroes"][1]["lvlNow"], 11);
    EXPECT_EQ(states[3]["DPS"], "48");

    // x100 from level 11: 99 terms, L = 11 .. 109.
    EXPECT_EQ(states[4]["heroList"]["step"], 100);
    EXPECT_EQ(silver(5), silver(4) - levels(50, 11, 110));
    EXPECT_EQ(states[5]["heroes"][1]["lvlNow"], 111);
    EXPECT_EQ(states[5]["heroes"][1]["upgradeDamage"], "333");
    // 3 x 111 + 15 x 1, and 1 % more: a hero at level 111 gave the fighter achievement its first level.
    EXPECT_EQ(states[5]["achievements"]["levels"][12], 1);
    EXPECT_EQ(states[5]["DPS"], (BigNum(348) * 101 / 100).toString());
    EXPECT_EQ(states[5]["DPC"], "72");  // the tap hero's 2 and a fifth of DPS
    EXPECT_EQ(states[5]["simpleHeroes"], 2);

    // 30 seconds of that damage: the heroes kill on their own and silver comes back in.
    const json& later = states[6];
    EXPECT_GT(later["fight"]["lvl"].get<int>(), 1);
    EXPECT_GT(big(later["purse"]["silver"]), silver(5));
    EXPECT_EQ(later["DPS"], states[5]["DPS"]);
    EXPECT_EQ(later["panels"], json::array());

    // The store holds what the game holds, after the save on quit.
    ASSERT_TRUE(runner.runLine(R"({"quit": true})", 1, error)) << error;
    Runtime& rt = session->runtime();
    EXPECT_EQ(rt.prefs().getInt("lvlNow1"), 111);
    EXPECT_EQ(rt.prefs().getInt("lvlNow2"), 1);
    EXPECT_EQ(rt.prefs().getInt("SimpleHeroes"), 2);
    const SaveKey& stored = *rt.statics<SaveCatalog>().find("purse")->keys()[2];
    ASSERT_EQ(stored.storeKey(), "silver");
    EXPECT_EQ(stored.read(rt.prefs(), rt.statics<GuardSettings>()).value.asBig(),
              big(later["purse"]["silver"]));
}

}  // namespace
}  // namespace tenfold::testing
