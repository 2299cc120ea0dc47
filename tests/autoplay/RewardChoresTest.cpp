// The chores of the rewards, the offers, the boosts and the videos: a player who comes back to a
// gift waiting since midnight, a premium hero's daily reward, the encouragement and an offer's
// pop-up takes what a non-paying player takes in one visit, and keeps tapping. Boosts are bought
// only by the player who leaves the game open.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "autoplay/Autoplayer.h"
#include "devtools/ScenarioRunner.h"
#include "scenes/GameSession.h"

namespace tenfold::testing {
namespace {

using autoplay::Autoplayer;
using autoplay::Policy;
using devtools::ScenarioRunner;

// The game a player comes back to: yesterday's gift taken (the next one waits since midnight), the
// first dragon owned (its daily reward is due), best level 30 (the first offer's pop-up opens with
// the encouragement's), 100 gold and no video watched yet.
constexpr const char* kComingBack[] = {
    R"({"clock": {"local": "2026-06-10 12:00:00", "network": "2026-06-10-12-00-00"}})",
    R"({"wait": 2})",
    R"({"set": {"purse": {"gold": "100"}, "fight": {"lvlMax": 30}, "heroes": [{"slot": 52, "isBoughtDonate": true}],
        "dailyGift": {"DailyGift": 1, "DailyGiftIsTaken": 1, "DailyGiftRestartTime": "2026-06-10 00:00:00"}}})",
};

struct Played {
    nlohmann::json state;
    std::uint64_t taps = 0;
};

Played playOneVisit(const std::string& policy, double hours) {
    Played played;
    SessionOptions o;
    o.contentDir = TENFOLD_SOURCE_DIR "/content";
    o.seed = 5;
    std::string error;
    auto session = GameSession::open(o, error);
    if (!session) {
        ADD_FAILURE() << error;
        return played;
    }
    ScenarioRunner runner(*session);
    std::string lastState;
    runner.output = [&](const std::string& line) { lastState = line; };
    int n = 0;
    for (const char* line : kComingBack) EXPECT_TRUE(runner.runLine(line, ++n, error)) << error;
    Autoplayer player(*session, *Policy::named(policy));
    EXPECT_TRUE(player.run(hours, error)) << error;
    EXPECT_TRUE(runner.runLine(R"({"state": true})", ++n, error)) << error;
    played.state = nlohmann::json::parse(lastState, nullptr, false);
    played.taps = player.taps();
    return played;
}

TEST(RewardChores, AVisitTakesWhatANonPayingPlayerTakesAndBoostsOnlyAGameLeftOpen) {
    struct Case {
        const char* policy;
        double hours;  // the first visit and a moment after it
        double visitSeconds;
        bool boosts;
    };
    for (const Case c : {Case{"active", 0.1, 300, true}, Case{"idle", 0.2, 600, false}}) {
        SCOPED_TRACE(c.policy);
        const Played p = playOneVisit(c.policy, c.hours);
        const nlohmann::json& s = p.state;
        ASSERT_TRUE(s.is_object());
        EXPECT_EQ(s["dailyGift"]["DailyGift"], 2);  // today's gift taken
        EXPECT_NE(s["dailyRewards"]["dragon1RewardDate"], "");
        EXPECT_EQ(s["offers"]["Encouragement2"], 1);  // its 300 gold taken by its button
        EXPECT_EQ(s["offers"]["sale1"], 1);           // the offer was shown and put away
        // Nothing is left over the fight after the visit: no pop-up, no panel of the tabs.
        for (const auto& panel : s["panels"]) {
            const std::string path = panel.get<std::string>();
            EXPECT_EQ(path.find("Offers"), std::string::npos) << path;
            EXPECT_EQ(path.find("Canvas/Panels/"), std::string::npos) << path;
        }
        for (const char* tier : {"restartTimeLvl1", "restartTimeLvl2", "restartTimeLvl3"})
            EXPECT_NE(s["videos"][tier], "") << tier;
        EXPECT_EQ(s["videos"]["RewardedCount"], 0);  // the five time skips of the day
        EXPECT_EQ(s["offers"]["dpsBonusActive"], c.boosts);
        EXPECT_EQ(s["offers"]["moneyBonusActive"], c.boosts);
        // Nothing stood over the fight for long: the videos and panels cost under a third of the taps.
        EXPECT_GT(static_cast<double>(p.taps), 5 * c.visitSeconds * 2 / 3);
    }
}

}  // namespace
}  // namespace tenfold::testing
