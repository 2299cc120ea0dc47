// What the store will not sell twice, played through the driver's steps: a subscription while it
// runs (across a restart, and until its term is over) and a hero pack whose heroes are all owned.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Store.h"
#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;

constexpr const char* kOpenOffers = R"({"press": "Canvas/Tabs/Shop"}
{"press": "Canvas/Panels/Shop/StoreLink"}
{"press": "Canvas/Panels/Store/PageTabs/Offers"}
{"wait": 0.1})";

bool shown(testsupport::ScenarioGame& game, const std::string& path) {
    const SceneObject* o = game.session->runtime().find(path);
    return o && o->activeInHierarchy();
}

TEST(StoreSoldOut, ARunningSubscriptionIsNotSoldAgainAndKeepsItsTerm) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    const std::string button = "Canvas/Panels/Store/Pages/Offers/week_gold";
    ASSERT_EQ(game.play(R"({"clock": {"local": "2026-12-23 12:00:00", "network": "2026-12-23-12-00-00"}}
{"wait": 4})"),
              "");
    ASSERT_EQ(game.play(kOpenOffers), "");
    EXPECT_FALSE(shown(game, button + "/Active"));
    ASSERT_EQ(game.play(R"({"press": "Canvas/Panels/Store/Pages/Offers/week_gold"}
{"store": "complete"}
{"wait": 1.5}
{"state": true})"),
              "");
    const json bought = game.states.back();
    ASSERT_EQ(bought["purchases"]["activeSubscriptions"], json::array({"week_gold"}));
    const json moment = bought["purchases"]["stored"]["subscriptions"]["week_gold"];
    EXPECT_TRUE(shown(game, button + "/Active")) << "the button says the subscription runs";

    // A day later, after a restart: the button takes no press, and a purchase asked for all the same
    // (a stale button, another device) is refused by the store and leaves the term as it was.
    ASSERT_EQ(game.play(R"({"quit": true}
{"clock": {"local": "2026-12-24 12:00:00"}}
{"restart": true}
{"clock": {"local": "2026-12-24 12:00:00", "network": "2026-12-24-12-00-00"}}
{"wait": 4})"),
              "");
    ASSERT_EQ(game.play(kOpenOffers), "");
    EXPECT_TRUE(shown(game, button + "/Active"));
    EXPECT_NE(game.play(R"({"press": "Canvas/Panels/Store/Pages/Offers/week_gold"})"), "");
    auto& store = dynamic_cast<SandboxStoreService&>(game.session->runtime().storeService());
    store.purchase("week_gold");
    EXPECT_FALSE(store.awaitingConfirmation().has_value()) << "no payment sheet for a running subscription";
    if (store.awaitingConfirmation()) store.confirm();  // paid all the same, were a sheet open
    ASSERT_EQ(game.play(R"({"wait": 0.5}
{"state": true})"),
              "");
    EXPECT_EQ(game.states.back()["purchases"]["stored"]["subscriptions"]["week_gold"], moment);
    EXPECT_TRUE(game.states.back()["purchases"]["pending"].empty());
    // The other subscriptions sell as before.
    EXPECT_FALSE(shown(game, "Canvas/Panels/Store/Pages/Offers/month_gold/Active"));

    // Once the week is over it sells again, from the new purchase on.
    ASSERT_EQ(game.play(R"({"quit": true}
{"clock": {"local": "2026-12-30 12:00:01"}}
{"restart": true}
{"clock": {"local": "2026-12-30 12:00:01", "network": "2026-12-30-12-00-01"}}
{"wait": 4})"),
              "");
    ASSERT_EQ(game.play(kOpenOffers), "");
    EXPECT_FALSE(shown(game, button + "/Active"));
    ASSERT_EQ(game.play(R"({"press": "Canvas/Panels/Store/Pages/Offers/week_gold"}
{"store": "complete"}
{"wait": 1.5}
{"state": true})"),
              "");
    EXPECT_EQ(game.states.back()["purchases"]["activeSubscriptions"], json::array({"week_gold"}));
    EXPECT_NE(game.states.back()["purchases"]["stored"]["subscriptions"]["week_gold"], moment);
}

TEST(StoreSoldOut, APackWhoseHeroesAreAllOwnedIsNotSold) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    const std::string dragons = "Canvas/Panels/Store/Pages/Heroes/dragon_sale_pack_35";
    const std::string gods = "Canvas/Panels/Store/Pages/Heroes/god_sale_pack_35";
    ASSERT_EQ(game.play(R"({"clock": {"local": "2026-12-23 12:00:00", "network": "2026-12-23-12-00-00"}}
{"wait": 4}
{"set": {"heroes": [{"slot": 52, "isBoughtDonate": true}, {"slot": 53, "isBoughtDonate": true}]}}
{"press": "Canvas/Tabs/Shop"}
{"press": "Canvas/Panels/Shop/StoreLink"}
{"press": "Canvas/Panels/Store/PageTabs/Heroes"}
{"wait": 0.1})"),
              "");
    // Two dragons of three: the pack still gives the third.
    EXPECT_FALSE(shown(game, dragons + "/Owned"));
    ASSERT_EQ(game.play(R"({"press": "Canvas/Panels/Store/Pages/Heroes/dragon_sale_pack_35"}
{"store": "cancel"}
{"press": "Canvas/Panels/Store/Pages/Heroes/agnia"}
{"store": "complete"}
{"wait": 1})"),
              "");
    EXPECT_TRUE(shown(game, dragons + "/Owned"));
    EXPECT_NE(game.play(R"({"press": "Canvas/Panels/Store/Pages/Heroes/dragon_sale_pack_35"})"), "");
    EXPECT_FALSE(shown(game, gods + "/Owned"));
    EXPECT_EQ(game.play(R"({"press": "Canvas/Panels/Store/Pages/Heroes/god_sale_pack_35"}
{"store": "cancel"})"),
              "");
    // After a restart the pack is still shown as owned.
    ASSERT_EQ(game.play(R"({"restart": true}
{"wait": 4}
{"press": "Canvas/Tabs/Shop"}
{"press": "Canvas/Panels/Shop/StoreLink"}
{"press": "Canvas/Panels/Store/PageTabs/Heroes"}
{"wait": 0.1})"),
              "");
    EXPECT_TRUE(shown(game, dragons + "/Owned"));
    EXPECT_NE(game.play(R"({"press": "Canvas/Panels/Store/Pages/Heroes/dragon_sale_pack_35"})"), "");
}

}  // namespace
}  // namespace tenfold::testing
