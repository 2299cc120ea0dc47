// The daily boss through the driver's steps where a run ends or a day turns: a kill's free rarity
// step with nobody to take it and after a quit, an attempt left running at a quit, an attempt that
// ends after midnight, and a stored attempt counter far beyond what a day allows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "boss/BossRules.h"
#include "devtools/ScenarioRunner.h"
#include "platform/widgets/Widgets.h"
#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;

class BossAcrossStarts : public ::testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(game.session); }

    // Plays the lines as a scenario does; the states they print are kept.
    void play(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines) {
            std::string error;
            ASSERT_TRUE(game.runner->runLine(line, ++lineNo, error)) << line << ": " << error;
        }
    }
    json state() {
        play({R"({"state": true})"});
        return game.states.back();
    }
    static bool shows(const json& s, const std::string& panel) {
        for (const json& p : s["panels"])
            if (p == panel) return true;
        return false;
    }
    // The evening's clock, a loaded game with gold and a tap hero that kills the boss in a few taps.
    void startEvening(const std::string& heroes) {
        play({R"({"clock": {"local": "2026-12-23 18:00:00", "network": "2026-12-23-18-00-00"}})",
              R"({"wait": 4})",
              R"({"set": {"purse": {"gold": "1000", "silver": "10"}, "heroes": [{"slot": 0, "lvlNow": 400})" +
                  heroes + "]}}"});
    }
    void buyFirstAttempt() {
        play({R"({"press": "Canvas/Tabs/Boss"})", R"({"wait": 0.5})",
              R"({"press": "Canvas/Panels/Boss/Fight"})", R"({"wait": 1})"});
    }
    void killTheBoss() { play({R"({"tap": 60})", R"({"wait": 1.5})"}); }

    testsupport::ScenarioGame game;
    int lineNo = 0;
};

TEST_F(BossAcrossStarts, AStepNobodyCanTakeWaitsAndTheFightTakesTheTaps) {
    // Only the tap hero is owned: the free step has no hero to raise.
    startEvening("");
    buyFirstAttempt();
    killTheBoss();
    ASSERT_TRUE(shows(state(), "Canvas/BossReward"));
    SceneObject* words = game.session->runtime().find("Canvas/BossReward/Box/Text");
    ASSERT_TRUE(words);
    EXPECT_NE(words->getComponent<Label>()->text.find("No hero can take it yet"), std::string::npos);
    play({R"({"press": "Canvas/BossReward/Box/Take"})", R"({"wait": 0.2})"});
    const json taken = state();
    EXPECT_FALSE(shows(taken, "Canvas/RarityReward/Window")) << "no window with nothing to pick";
    EXPECT_EQ(taken["boss"]["rarityStepWaiting"], true);
    const int clicks = taken["quests"]["clickCount"];
    play({R"({"tap": 5})"});
    EXPECT_GT(state()["quests"]["clickCount"].get<int>(), clicks) << "the taps reach the fight";

    // A hero hired later takes it at the next start.
    play({R"({"set": {"heroes": [{"slot": 2, "lvlNow": 3}]}})", R"({"restart": true})", R"({"wait": 2})"});
    const json next = state();
    EXPECT_TRUE(shows(next, "Canvas/BossReward"));
    play({R"({"press": "Canvas/BossReward/Box/Take"})",
          R"({"press": "Canvas/RarityReward/Window/Box/Hero0"})"});
    const json raised = state();
    EXPECT_EQ(raised["heroes"][2]["rarity"], 1);
    EXPECT_EQ(raised["boss"]["rarityStepWaiting"], false);
    EXPECT_FALSE(shows(raised, "Canvas/RarityReward/Window"));
}

TEST_F(BossAcrossStarts, AKillsStepLeftAtAQuitIsOfferedAtTheNextStartAndTakenOnce) {
    startEvening(R"(, {"slot": 1, "lvlNow": 1})");
    buyFirstAttempt();
    killTheBoss();
    ASSERT_TRUE(shows(state(), "Canvas/BossReward"));
    play({R"({"restart": true})", R"({"wait": 2})"});
    const json next = state();
    EXPECT_EQ(next["boss"]["rarityStepWaiting"], true);
    EXPECT_TRUE(shows(next, "Canvas/BossReward")) << "the kill's step is offered again";
    // The window is open, not yet picked from: a kill of the game keeps the step.
    play({R"({"press": "Canvas/BossReward/Box/Take"})", R"({"restart": true, "save": false})",
          R"({"wait": 2})"});
    ASSERT_TRUE(shows(state(), "Canvas/BossReward"));
    play({R"({"press": "Canvas/BossReward/Box/Take"})",
          R"({"press": "Canvas/RarityReward/Window/Box/Hero0"})", R"({"restart": true})", R"({"wait": 2})"});
    const json after = state();
    EXPECT_EQ(after["heroes"][1]["rarity"], 1);
    EXPECT_EQ(after["boss"]["rarityStepWaiting"], false);
    EXPECT_FALSE(shows(after, "Canvas/BossReward"));
}

class QuitDuringAnAttempt : public BossAcrossStarts, public ::testing::WithParamInterface<bool> {};

// A quit as the player makes it, or the game killed (nothing saved on the way out).
TEST_P(QuitDuringAnAttempt, EndsItAsATimeOutAtTheNextStart) {
    startEvening(R"(, {"slot": 1, "lvlNow": 1}, {"slot": 2, "lvlNow": 1}, {"slot": 3, "lvlNow": 1})");
    play({R"({"set": {"heroes": [{"slot": 0, "lvlNow": 1}]}})"});  // too weak to kill it
    buyFirstAttempt();
    play({R"({"wait": 5})"});
    const json running = state();
    ASSERT_EQ(running["boss"]["isFighting"], true);
    EXPECT_EQ(running["purse"]["gold"], "975");
    if (GetParam())
        play({R"({"quit": true})", R"({"clock": {"local": "2026-12-23 18:10:00"}})", R"({"restart": true})",
              R"({"wait": 2})"});
    else
        play({R"({"restart": true, "save": false})", R"({"quit": true})",
              R"({"clock": {"local": "2026-12-23 18:10:00"}})", R"({"restart": true})", R"({"wait": 2})"});
    const json next = state();
    EXPECT_EQ(next["purse"]["gold"], "975");
    EXPECT_EQ(next["boss"]["BossKills"], 2) << "the attempt is counted";
    EXPECT_EQ(next["boss"]["isFighting"], false);
    int dead = 0;
    for (int slot = 1; slot <= 3; ++slot)
        if (next["heroes"][slot]["isDead"].get<bool>()) {
            ++dead;
            const int left = next["heroes"][slot]["deadCallDown"];
            EXPECT_LE(left, 86400 - 590);
            EXPECT_GT(left, 86400 - 700);
        }
    EXPECT_GE(dead, 1) << "heroes die as at a time-out";
    EXPECT_FALSE(next["heroes"][0]["isDead"].get<bool>());
    // Settled once: a second start finds nothing left running.
    play({R"({"restart": true})", R"({"wait": 2})"});
    EXPECT_EQ(state()["boss"]["BossKills"], 2);
    // The same day the boss opens in its room at the second attempt's price.
    play({R"({"press": "Canvas/Tabs/Boss"})", R"({"wait": 1})"});
    const json again = state();
    EXPECT_EQ(again["boss"]["room"], "boss");
    EXPECT_EQ(again["boss"]["price"], "50");
}

INSTANTIATE_TEST_SUITE_P(QuitOrKill, QuitDuringAnAttempt, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Quit" : "Kill"; });

TEST_F(BossAcrossStarts, AnAttemptEndingAfterMidnightBelongsToTheDayItWasBought) {
    play({R"({"clock": {"local": "2026-12-23 23:58:00", "network": "2026-12-23-23-58-00"}})",
          R"({"wait": 4})",
          R"({"set": {"purse": {"gold": "1000"}, "heroes": [{"slot": 0, "lvlNow": 400}]}})"});
    buyFirstAttempt();
    killTheBoss();
    play({R"({"press": "Canvas/BossReward/Box/Take"})"});
    // 23:59:4x: the second attempt of the day, 50 gold, left to run out after midnight.
    play({R"({"wait": 93})", R"({"press": "Canvas/Tabs/Boss"})", R"({"wait": 1.5})"});
    ASSERT_EQ(state()["boss"]["price"], "50");
    play({R"({"press": "Canvas/BossRoom/Arena/BuyPanel/Again"})", R"({"wait": 33})"});
    const json ended = state();
    EXPECT_EQ(ended["purse"]["gold"], "925");
    EXPECT_EQ(ended["boss"]["isNoTime"], true);
    // The new day's first attempt costs 25, from the Boss tab and from the room's own panel.
    play({R"({"press": "Canvas/Tabs/Boss"})", R"({"wait": 1})"});
    const json nextDay = state();
    EXPECT_EQ(nextDay["boss"]["price"], "25");
    EXPECT_TRUE(shows(nextDay, "Canvas/Panels/Boss")) << "today's first attempt is offered";
    play({R"({"press": "Canvas/Panels/Boss/Fight"})", R"({"wait": 0.2})"});
    EXPECT_EQ(state()["purse"]["gold"], "900");
}

TEST_F(BossAcrossStarts, AnAttemptCounterBeyondItsRangeReadsAsTheTopAndTheBossTabOpens) {
    // Today's first attempt, then a count no day allows.
    startEvening("");
    buyFirstAttempt();
    killTheBoss();
    play({R"({"press": "Canvas/BossReward/Box/Take"})",
          R"({"set": {"purse": {"gold": "1000"}, "boss": {"BossKills": 2147483647}}})",
          R"({"press": "Canvas/Tabs/Boss"})", R"({"wait": 1})"});
    const BigNum top = boss::BossPrice(boss::kMaxKills);
    const json s = state();
    EXPECT_EQ(s["boss"]["price"], top.toString());
    EXPECT_EQ(s["boss"]["room"], "boss") << "today's attempts are used up";
    // The next start reads the stored count as the top, never as missing (a free attempt).
    play({R"({"restart": true})", R"({"wait": 2})", R"({"press": "Canvas/Tabs/Boss"})", R"({"wait": 1})",
          R"({"press": "Canvas/BossRoom/Arena/BuyPanel/Again"})", R"({"wait": 0.2})"});
    const json next = state();
    EXPECT_EQ(next["boss"]["BossKills"], boss::kMaxKills);
    EXPECT_EQ(next["boss"]["price"], top.toString());
    EXPECT_EQ(next["purse"]["gold"], "1000") << "nothing bought";
    EXPECT_EQ(next["boss"]["isFighting"], false);
}

}  // namespace
}  // namespace tenfold::testing
