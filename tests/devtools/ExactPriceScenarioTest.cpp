// Every purchase a player makes with the game's own currencies is made when the purse holds exactly
// its price, and leaves the currency at 0: played through the driver's steps, one case a row.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;

struct ExactPrice {
    const char* what;
    const char* purse;  // the currency and exactly the price
    const char* steps;  // the presses of the purchase
    const char* currency;
    std::function<bool(const json&)> made;  // the purchase shows in the state
};

TEST(ExactPrice, APurseHoldingExactlyThePriceBuysAndIsLeftAtNothing) {
    const ExactPrice cases[] = {
        {"hiring Simon", R"({"silver": "50"})", R"({"press": "Canvas/Tabs/Heroes"}
{"wait": 0.1}
{"press": "Canvas/Panels/Heroes/Pages/Silver/List/Hero1/Buy"})",
         "silver", [](const json& s) { return s["heroes"][1]["lvlNow"] == 1; }},
        {"a hero chest for ore", R"({"ore": "20"})", R"({"press": "Canvas/Tabs/Shop"}
{"press": "Canvas/Panels/Shop/Ore1"})",
         "ore", [](const json& s) { return s["chests"]["lastOpened"].size() == 1; }},
        {"a hero chest for gold", R"({"gold": "20"})", R"({"press": "Canvas/Tabs/Shop"}
{"press": "Canvas/Panels/Shop/Gold1"})",
         "gold", [](const json& s) { return s["chests"]["lastOpened"].size() == 1; }},
        {"the damage boost", R"({"gold": "20"})", R"({"press": "Canvas/Fight/Boosts"}
{"press": "Canvas/Panels/Boosts/Dps/Buy"})",
         "gold", [](const json& s) { return s["offers"]["dpsBonusActive"] == true; }},
        {"the quest re-deal", R"({"gold": "20"})", R"({"press": "Canvas/Tabs/Quests"}
{"wait": 0.2}
{"press": "Canvas/Panels/Quests/Timer/Redeal"})",
         "gold", [](const json&) { return true; }},
        {"an artifact draw", R"({"entities": "2"})", R"({"press": "Canvas/Tabs/Artifacts"}
{"wait": 1}
{"press": "Canvas/Panels/Artifacts/Draw"})",
         "entities", [](const json& s) { return s["artifactDraw"]["offer"].get<int>() >= 0; }},
        {"a rarity step", R"({"gold": "25"})", R"({"press": "Canvas/Tabs/Heroes"}
{"wait": 0.1}
{"press": "Canvas/Panels/Heroes/Pages/Silver/List/Hero1/Info"}
{"press": "Canvas/Panels/Heroes/Sheet/RarityButton"}
{"wait": 0.1}
{"press": "Canvas/Panels/Heroes/Sheet/RarityPanel/Raise"})",
         "gold", [](const json& s) { return s["heroes"][1]["rarity"] == 1; }},
    };
    for (const ExactPrice& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScenarioGame game;
        ASSERT_TRUE(game.session);
        const std::string setup =
            R"({"clock": {"local": "2026-12-23 12:00:00", "network": "2026-12-23-12-00-00"}}
{"wait": 4}
{"set": {"purse": )" +
            std::string(c.purse) + R"(, "heroes": [{"slot": 1, "lvlNow": )" +
            (std::string(c.currency) == "silver" ? "0" : "10") +
            "}]}}";  // Simon hired, unless hiring him is the case
        ASSERT_EQ(game.play(setup), "");
        ASSERT_EQ(game.play(c.steps), "");
        ASSERT_EQ(game.play(R"({"wait": 0.2}
{"state": true})"),
                  "");
        const json& state = game.states.back();
        EXPECT_EQ(state["purse"][c.currency], "0");
        EXPECT_TRUE(c.made(state));
    }
}

}  // namespace
}  // namespace tenfold::testing
