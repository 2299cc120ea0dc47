// examples/scenarios/tutorial.jsonl plays a first start as a player does, by pressing and tapping
// what the hints point at, from the welcome to the main game; the next start goes straight there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "training/TutorialSession.h"

namespace tenfold::testing {
namespace {

// Runs the whole tutorial from a scenario file on a fresh profile and checks the state printed at
// nine points along the way. The runner hands each output line to a callback that stores it as
// JSON, and the checks then go through the stored states by index, in the order the scenario
// printed them. Finally the session is restarted to see which scene it opens.
TEST(TutorialScenario, AFreshProfilePlaysTheTutorialIntoTheMainGame) {
    TutorialSession game;
    ASSERT_TRUE(game.session);
    std::vector<nlohmann::json> states;
    // Must be set before the file is run, because states are collected only while it plays.
    game.runner->output = [&](const std::string& line) { states.push_back(nlohmann::json::parse(line)); };
    std::string error;
    ASSERT_TRUE(game.runner->runFile(TENFOLD_SOURCE_DIR "/examples/scenarios/tutorial.jsonl", error))
        << error;
    // Fatal, since the lookups below index up to 8.
    ASSERT_EQ(states.size(), 9u);
    auto hints = [&](std::size_t i) { return states[i]["tutorial"]["hints"]; };
    EXPECT_EQ(hints(0), nlohmann::json::array({"Canvas/Hints/TryToHit"}));
    EXPECT_EQ(hints(1), nlohmann::json::array({"Canvas/Hints/AttackInfo"}));
    EXPECT_EQ(hints(2), nlohmann::json::array({"Canvas/Hints/FirstKill"}));
    EXPECT_EQ(hints(3), nlohmann::json::array({"Canvas/Hints/UpgradeInfo"}));
    EXPECT_EQ(states[4]["tutorial"]["kills"], 3) << "the hint blocks taps on the fight until the list opens";
    EXPECT_EQ(states[5]["tutorial"]["heroDmg"], 2);
    // Three kills at 10 silver pay exactly for the upgrade at 30, which leaves 0.
    EXPECT_EQ(states[5]["tutorial"]["purse"]["silver"], 0);
    EXPECT_EQ(hints(6), nlohmann::json::array({"Canvas/Hints/TryOpenShop"}));
    EXPECT_EQ(states[7]["tutorial"]["simonLvl"], 1);
    EXPECT_EQ(hints(7), nlohmann::json::array({"Canvas/Hints/Ready"}));
    EXPECT_EQ(states[8]["scene"], 1);
    EXPECT_EQ(states[8]["startup"]["isFirstStart"], 0);
    EXPECT_EQ(states[8]["fight"]["lvl"], 1) << "the tutorial touched none of the game";

    ASSERT_TRUE(game.session->restart(error)) << error;
    game.wait(0.5);
    // Scene 1 is the main game, so the finished tutorial is skipped.
    EXPECT_EQ(game.rt().activeScene(), 1);
}

}  // namespace
}  // namespace tenfold::testing
