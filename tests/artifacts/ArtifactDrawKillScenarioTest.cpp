// A paid artifact draw reaches the store at once: a game killed the moment after the draw (no quit,
// no save on quit) starts again with the entities paid and the offer waiting, never with the offer
// and the entities both kept.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

TEST(ArtifactDrawKill, ThePaidDrawAndItsOfferOutlastAKillRightAfterIt) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    ASSERT_EQ(game.play(R"({"clock": {"local": "2026-12-23 12:00:00", "network": "2026-12-23-12-00-00"}}
{"wait": 4}
{"set": {"purse": {"entities": "10"}}}
{"wait": 6}
{"press": "Canvas/Tabs/Artifacts"}
{"wait": 1}
{"press": "Canvas/Panels/Artifacts/Draw"}
{"wait": 0.05}
{"state": true}
{"restart": true, "save": false}
{"wait": 3}
{"state": true})"),
              "");
    ASSERT_EQ(game.states.size(), 2u);
    const nlohmann::json &drawn = game.states[0], &after = game.states[1];
    ASSERT_GE(drawn["artifactDraw"]["offer"].get<int>(), 0);
    EXPECT_EQ(drawn["purse"]["entities"], "8");
    EXPECT_EQ(after["artifactDraw"]["offer"], drawn["artifactDraw"]["offer"]);
    EXPECT_EQ(after["purse"]["entities"], "8") << "the draw was paid";
}

}  // namespace
}  // namespace tenfold::testing
