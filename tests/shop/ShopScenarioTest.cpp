// The shop scenario of the README, played by the driver's steps for the test store and the test
// ad service: a purchase paid, one refused, one cancelled, one paid while the game loads and
// killed before its grant, a gold video closed early and one watched; and the steps' refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devtools/ScenarioRunner.h"
#include "platform/PrefStore.h"
#include "scenes/GameSession.h"
#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;

TEST(ShopScenario, PurchasesAKilledGameAndVideosShowInTheState) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    const std::vector<json>& states = game.states;
    std::string error;
    ASSERT_TRUE(game.playExample("shop.jsonl", error)) << error;
    ASSERT_EQ(states.size(), 7u);

    EXPECT_EQ(states[0]["purchases"]["awaiting"], "ether_550");
    EXPECT_EQ(states[0]["purse"]["ether"], "100");
    EXPECT_EQ(states[1]["purse"]["ether"], "650");
    EXPECT_EQ(states[1]["purchases"]["awaiting"], nullptr);
    EXPECT_EQ(states[2]["purse"]["ether"], "650") << "refused and cancelled";

    // Paid while loading: the payment is stored, nothing is granted yet; killed, then granted once.
    ASSERT_EQ(states[3]["purchases"]["pending"].size(), 1u);
    EXPECT_EQ(states[3]["purchases"]["pending"][0]["productId"], "silverwing");
    EXPECT_EQ(states[3]["heroes"][52]["isBoughtDonate"], false);
    EXPECT_EQ(states[4]["heroes"][52]["isBoughtDonate"], true);
    EXPECT_EQ(states[4]["heroes"][52]["lvlNow"], 1);
    EXPECT_TRUE(states[4]["purchases"]["pending"].empty());
    EXPECT_EQ(states[4]["purse"]["ether"], "650");

    EXPECT_EQ(states[5]["purse"]["gold"], "0") << "closed early";
    EXPECT_EQ(states[5]["videos"]["tiers"][0]["available"], true);
    EXPECT_EQ(states[6]["purse"]["gold"], "5");
    EXPECT_EQ(states[6]["videos"]["tiers"][0]["available"], false);
    EXPECT_EQ(states[6]["videos"]["tiers"][0]["secondsLeft"], 4 * 3600 - 1);
}

TEST(ShopScenario, TheStepsRefuseWhatTheyCannotDo) {
    const std::pair<const char*, const char*> bad[] = {
        {R"({"store": "complete"})", "no purchase waits for its confirmation"},
        {R"({"store": "pay"})", "store needs"},
        {R"({"video": "finish"})", "no video is playing"},
        {R"({"video": "rewind"})", "video needs"},
        {R"({"ads": {"fillRate": 2}})", "ads.fillRate needs 0 to 1"},
        {R"({"ads": {"latency": -1}})", "ads.latency needs seconds"},
        {R"({"ads": {"colour": 1}})", "unknown field"},
        {R"({"restart": true, "save": 1})", "restart.save needs true or false"},
    };
    for (const auto& [line, why] : bad) {
        testsupport::ScenarioGame game;
        ASSERT_TRUE(game.session);
        std::string error;
        EXPECT_FALSE(game.runner->runLine(line, 1, error)) << line;
        EXPECT_NE(error.find(why), std::string::npos) << line << ": " << error;
    }
    // The ad service follows its settings: a load that never answers leaves the slots empty.
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    devtools::ScenarioRunner& runner = *game.runner;
    const std::vector<json>& states = game.states;
    std::string error;
    ASSERT_TRUE(runner.runLine(R"({"ads": {"neverLoad": true, "latency": 0}})", 1, error)) << error;
    ASSERT_TRUE(runner.runLine(R"({"wait": 3})", 2, error));
    ASSERT_TRUE(runner.runLine(R"({"state": true})", 3, error));
    ASSERT_TRUE(runner.runLine(R"({"video": "load"})", 4, error));
    ASSERT_TRUE(runner.runLine(R"({"state": true})", 5, error));
    EXPECT_EQ(states[0]["videos"]["slotsLoaded"], json(std::vector<bool>(8, false)));
    EXPECT_EQ(states[1]["videos"]["slotsLoaded"], json(std::vector<bool>(8, true)));
}

}  // namespace
}  // namespace tenfold::testing

namespace tenfold::testing {
namespace {

// A purchase killed at any moment after its payment, with a purse that holds nothing (the ordinary
// save writes nothing then): the next start has it granted once, and nothing stays pending.
TEST(ShopScenario, APurchaseKilledAtAnyMomentIsGrantedOnceAtTheNextStart) {
    struct Product {
        const char* page;
        const char* id;
        const char* etherAfter;
        bool hero;
    };
    const Product products[] = {{"Heroes", "silverwing", "0", true}, {"Ether", "ether_550", "550", false}};
    for (const Product& p : products)
        for (int frames = 1; frames <= 12; ++frames) {
            const std::string where = std::string(p.id) + " killed " + std::to_string(frames) + " frames on";
            testsupport::ScenarioGame game;
            ASSERT_TRUE(game.session);
            const std::string lines[] = {
                R"({"clock": {"local": "2026-12-23 12:00:00", "network": "2026-12-23-12-00-00"}})",
                R"({"wait": 4})",
                R"({"set": {"purse": {"gold": "0", "ore": "0", "silver": "0", "entitie": "0", "ether": "0", "entities": "0", "entitiesInactive": "0"}}})",
                R"({"wait": 6})",
                R"({"press": "Canvas/Tabs/Shop"})",
                R"({"press": "Canvas/Panels/Shop/StoreLink"})",
                std::string(R"({"press": "Canvas/Panels/Store/PageTabs/)") + p.page + R"("})",
                std::string(R"({"press": "Canvas/Panels/Store/Pages/)") + p.page + "/" + p.id + R"("})",
                R"({"store": "complete"})",
                R"({"wait": )" + std::to_string(frames / 60.0) + "}",
                R"({"restart": true, "save": false})",
                R"({"wait": 3})",
                R"({"state": true})",
            };
            int n = 0;
            for (const std::string& line : lines) {
                std::string error;
                ASSERT_TRUE(game.runner->runLine(line, ++n, error)) << where << ": " << line << ": " << error;
            }
            const json& s = game.states.back();
            EXPECT_EQ(s["heroes"][52]["isBoughtDonate"], p.hero) << where;
            EXPECT_EQ(s["purse"]["ether"], p.etherAfter) << where << ": granted once";
            EXPECT_TRUE(s["purchases"]["pending"].empty()) << where;
        }
}

// The store cannot take the grant (a full disk): the purchase stays pending, unacknowledged, and a
// kill then leaves it to the next start, which grants it once.
TEST(ShopScenario, AGrantTheStoreCouldNotHoldIsNotAcknowledged) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    int n = 0;
    auto play = [&](const std::string& line) {
        std::string error;
        ASSERT_TRUE(game.runner->runLine(line, ++n, error)) << line << ": " << error;
    };
    for (
        const char* line :
        {R"({"clock": {"local": "2026-12-23 12:00:00", "network": "2026-12-23-12-00-00"}})", R"({"wait": 4})",
         R"({"set": {"purse": {"gold": "0", "ore": "0", "silver": "0", "entitie": "0", "ether": "0", "entities": "0", "entitiesInactive": "0"}}})",
         R"({"press": "Canvas/Tabs/Shop"})", R"({"press": "Canvas/Panels/Shop/StoreLink"})",
         R"({"press": "Canvas/Panels/Store/PageTabs/Heroes"})",
         R"({"press": "Canvas/Panels/Store/Pages/Heroes/silverwing"})", R"({"store": "complete"})"})
        play(line);
    Runtime& rt = game.session->runtime();
    ASSERT_TRUE(rt.commitStore());  // the payment is the store's
    auto& store = dynamic_cast<MemoryPrefStore&>(rt.prefs());
    store.failCommits(true);
    play(R"({"wait": 3})");
    play(R"({"state": true})");
    EXPECT_EQ(game.states.back()["heroes"][52]["isBoughtDonate"], true) << "granted in the running game";
    EXPECT_EQ(game.states.back()["purchases"]["pending"].size(), 1u) << "not acknowledged";
    play(R"({"restart": true, "save": false})");
    play(R"({"wait": 3})");
    play(R"({"state": true})");
    const json& s = game.states.back();
    EXPECT_EQ(s["heroes"][52]["isBoughtDonate"], true);
    EXPECT_EQ(s["heroes"][52]["lvlNow"], 1);
    EXPECT_TRUE(s["purchases"]["pending"].empty());
}

}  // namespace
}  // namespace tenfold::testing
