// The scenario of the examples: a quest finished by playing, its reward claimed on the board, and
// the card still taken after a restart within the deal.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devtools/ScenarioRunner.h"
#include "scenes/GameSession.h"
#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;

TEST(QuestScenario, AQuestFinishedByPlayingPaysItsCardOnce) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    const std::vector<json>& states = game.states;
    std::string error;
    ASSERT_TRUE(game.playExample("quest-reward.jsonl", error)) << error;
    ASSERT_EQ(states.size(), 3u);

    const json& finished = states[0];
    EXPECT_GE(finished["quests"]["enemyDeadCount"].get<int>(), 100);
    EXPECT_EQ(finished["questBoard"]["cards"][0]["counter"], "enemyDeadCount");
    EXPECT_EQ(finished["questBoard"]["cards"][0]["isComplete"], true);
    EXPECT_EQ(finished["questBoard"]["cards"][0]["isTaken"], false);
    EXPECT_EQ(finished["purse"]["gold"], "0");

    const json& claimed = states[1];
    EXPECT_EQ(claimed["questBoard"]["cards"][0]["isTaken"], true);
    EXPECT_EQ(claimed["purse"]["gold"], "5");

    const json& restarted = states[2];
    EXPECT_EQ(restarted["questBoard"]["cards"][0]["isTaken"], true);
    EXPECT_EQ(restarted["questBoard"]["cards"][0]["type"], 2);
    EXPECT_EQ(restarted["purse"]["gold"], "5");
}

}  // namespace
}  // namespace tenfold::testing
