// The paid re-deal of the quest board through the driver's steps: six new quests within the same
// four hours, whose milestones were paid already in them; the next four-hour deal pays them again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;

// Deals taps (300) and crits (50) to the first two cards, finishes both and opens the board.
constexpr const char* kFinishTwo =
    R"({"set": {"questCards": [{"card": 0, "type": 0}, {"card": 1, "type": 1}, {"card": 2, "type": 2}, {"card": 3, "type": 3}, {"card": 4, "type": 4}, {"card": 5, "type": 5}]}}
{"set": {"quests": {"clickCount": 300, "critCount": 50}}}
{"press": "Canvas/Tabs/Quests"}
{"wait": 0.5})";
constexpr const char* kClaim = R"({"press": "Canvas/Panels/Quests/Progress/Claim"})";
constexpr const char* kLookAndClose = R"({"wait": 0.2}
{"state": true}
{"press": "Canvas/Panels/Quests/Close"})";

TEST(QuestRedealScenario, APaidRedealPaysNoMilestoneTwiceWithinTheFourHours) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    ASSERT_EQ(game.play(R"({"clock": {"local": "2026-12-23 08:00:00", "network": "2026-12-23-08-00-00"}}
{"wait": 4})"),
              "");
    ASSERT_EQ(game.play(kFinishTwo), "");
    ASSERT_EQ(game.play(kClaim), "");
    ASSERT_EQ(game.play(kLookAndClose), "");
    const json first = game.states.back();
    EXPECT_EQ(first["purse"]["gold"], "15");
    EXPECT_EQ(first["questBoard"]["milestones"], json::array({true, false, false}));

    // Re-dealt for 20 gold, the two new quests finished again: the milestone is not paid again.
    ASSERT_EQ(game.play(R"({"set": {"purse": {"gold": "20"}}}
{"press": "Canvas/Tabs/Quests"}
{"wait": 0.2}
{"press": "Canvas/Panels/Quests/Timer/Redeal"}
{"press": "Canvas/Panels/Quests/Close"}
{"wait": 0.2})"),
              "");
    ASSERT_EQ(game.play(kFinishTwo), "");
    EXPECT_NE(game.play(kClaim), "") << "the milestone button takes no press";
    ASSERT_EQ(game.play(kLookAndClose), "");
    const json again = game.states.back();
    EXPECT_EQ(again["purse"]["gold"], "0");
    EXPECT_EQ(again["questBoard"]["milestones"], json::array({true, false, false}));
    EXPECT_EQ(again["questBoard"]["restartTime"], first["questBoard"]["restartTime"])
        << "the four hours run on";
    ASSERT_EQ(game.play(R"({"restart": true}
{"wait": 4}
{"state": true})"),
              "");
    EXPECT_EQ(game.states.back()["questBoard"]["milestones"], json::array({true, false, false}));

    // The next four-hour deal pays the milestone again.
    ASSERT_EQ(game.play(R"({"quit": true}
{"clock": {"local": "2026-12-23 12:01:00"}}
{"restart": true}
{"clock": {"local": "2026-12-23 12:01:00", "network": "2026-12-23-12-01-00"}}
{"wait": 4}
{"press": "Canvas/Tabs/Quests"}
{"wait": 2}
{"press": "Canvas/Panels/Quests/Close"})"),
              "");
    ASSERT_EQ(game.play(kFinishTwo), "");
    ASSERT_EQ(game.play(kClaim), "");
    ASSERT_EQ(game.play(kLookAndClose), "");
    const json next = game.states.back();
    EXPECT_NE(next["questBoard"]["restartTime"], first["questBoard"]["restartTime"]);
    EXPECT_EQ(next["questBoard"]["milestones"], json::array({true, false, false}));
    EXPECT_EQ(next["purse"]["gold"], "15");
}

}  // namespace
}  // namespace tenfold::testing
