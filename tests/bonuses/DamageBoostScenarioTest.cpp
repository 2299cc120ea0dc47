// The damage boost through the driver's steps: tap damage carries a fifth of the damage per second,
// so the boost raises both when it starts and gives both back when its four hours are over (the
// purchase moment is set four hours back rather than played through, so nothing else moves).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ScenarioGame.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;

long long number(const json& state, const char* field) {
    return std::stoll(state[field].get<std::string>());
}

TEST(DamageBoostScenario, TapDamageFollowsTheBoostWhenItStartsAndWhenItEnds) {
    testsupport::ScenarioGame game;
    ASSERT_TRUE(game.session);
    ASSERT_EQ(game.play(R"({"clock": {"local": "2026-12-23 12:00:00", "network": "2026-12-23-12-00-00"}}
{"wait": 4}
{"set": {"purse": {"gold": "20"}, "heroes": [{"slot": 1, "lvlNow": 100}, {"slot": 2, "lvlNow": 100}]}}
{"wait": 0.5}
{"state": true}
{"press": "Canvas/Fight/Boosts"}
{"press": "Canvas/Panels/Boosts/Dps/Buy"}
{"press": "Canvas/Panels/Boosts/Close"}
{"wait": 0.5}
{"state": true}
{"set": {"offers": {"dpsBonus": "2026-12-23 08:00:04"}}}
{"wait": 3.5}
{"state": true})"),
              "");
    ASSERT_EQ(game.states.size(), 3u);
    const json &before = game.states[0], &boosted = game.states[1], &over = game.states[2];
    ASSERT_EQ(boosted["offers"]["dpsBonusActive"], true);
    EXPECT_EQ(number(boosted, "DPS"), 2 * number(before, "DPS"));
    // The tap hero's own damage plus a fifth of the doubled damage per second.
    EXPECT_EQ(number(boosted, "DPC") - number(before, "DPC"), number(before, "DPS") / 5);
    ASSERT_EQ(over["offers"]["dpsBonusActive"], false);
    EXPECT_EQ(over["DPS"], before["DPS"]);
    EXPECT_EQ(over["DPC"], before["DPC"]);
}

}  // namespace
}  // namespace tenfold::testing
