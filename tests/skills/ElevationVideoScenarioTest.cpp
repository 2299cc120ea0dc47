// An elevation through a video, played through the driver's steps: the reward earned by watching
// is granted and saved even when the artifacts panel, and the elevation button on it, is closed
// while the video plays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

TEST(ElevationVideoScenario, TheRewardComesWhileTheButtonIsHiddenAndOutlastsARestart) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    ASSERT_EQ(game.play(R"({"clock": {"local": "2026-12-23 20:15:00", "network": "2026-12-23-20-15-00"}}
{"ads": {"latency": 0}}
{"wait": 2}
{"set": {"purse": {"entities": "0", "entitiesInactive": "900"}, "heroes": [{"slot": 19, "lvlNow": 100}], "fight": {"lvl": 100, "lvlMax": 104}}}
{"press": "Canvas/Tabs/Artifacts"}
{"wait": 1}
{"press": "Canvas/Panels/Artifacts/Elevate"}
{"press": "Canvas/Panels/ElevationPanel/Box/Video"}
{"wait": 1}
{"press": "Canvas/Panels/Artifacts/Close"}
{"wait": 1}
{"video": "finish"}
{"wait": 1}
{"state": true}
{"restart": true}
{"wait": 2}
{"state": true})"),
              "");
    ASSERT_EQ(game.states.size(), 2u);
    for (const nlohmann::json& state : game.states) {
        EXPECT_EQ(state["elevations"], 1);
        EXPECT_EQ(state["purse"]["entities"], "1800") << "twice the entities, for the video";
        EXPECT_EQ(state["purse"]["entitiesInactive"], "0");
        EXPECT_EQ(state["fight"]["lvl"], 1);
        EXPECT_NE(state["skills"]["Elevation"], "") << "the cooldown runs";
    }
    EXPECT_TRUE(game.states[0]["panels"].dump().find("Canvas/Panels/Artifacts") == std::string::npos);
}

}  // namespace
}  // namespace tenfold::testing
