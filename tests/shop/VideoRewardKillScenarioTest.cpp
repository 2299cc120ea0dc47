// A gold video's reward reaches the store at once: a game killed the moment after the reward (no
// quit, no save on quit) starts again with the gold and the tier counting down, never with the
// tier spent and the gold lost.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

TEST(VideoRewardKill, TheGoldOfAWatchedVideoOutlastsAKillRightAfterIt) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    ASSERT_EQ(game.play(R"({"clock": {"local": "2026-12-23 12:00:00", "network": "2026-12-23-12-00-00"}}
{"wait": 4}
{"press": "Canvas/Tabs/Shop"}
{"press": "Canvas/Panels/Shop/VideosLink"}
{"wait": 1}
{"press": "Canvas/Panels/Videos/Tier1/Watch"}
{"wait": 2}
{"video": "finish"}
{"wait": 0.05}
{"state": true}
{"restart": true, "save": false}
{"wait": 3}
{"state": true})"),
              "");
    ASSERT_EQ(game.states.size(), 2u);
    for (const nlohmann::json& state : game.states) {
        EXPECT_EQ(state["purse"]["gold"], "5");
        EXPECT_EQ(state["videos"]["tiers"][0]["available"], false);
    }
}

}  // namespace
}  // namespace tenfold::testing
