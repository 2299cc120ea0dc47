// The game services' limits as a client meets them, against the real service on a loopback port with
// its store in a fresh folder and small limits in a content folder of the test's own: new accounts
// per address and hour, sessions per account and their idle end, slots per account, the game's own
// leaderboard and achievements only, scores that rise no faster than play, reports per minute.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "support/ChildProcess.h"
#include "support/HttpProbe.h"
#include "support/ServicesProcess.h"

namespace tenfold {
namespace {

using nlohmann::json;
using testsupport::HttpProbe;
using testsupport::ServicesProcess;

// The shipped content with limits of the test's own in place of the shipped ones.
class LimitedContent {
public:
    explicit LimitedContent(const json& limits) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-limits-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : std::string();
        for (const char* file : {"online.json", "achievements.json", "quests.json"})
            std::filesystem::copy_file(std::string(TENFOLD_SOURCE_DIR "/content/") + file, dir + "/" + file);
        std::ofstream(dir + "/service-limits.json") << limits.dump();
    }
    ~LimitedContent() { std::filesystem::remove_all(dir); }
    std::string dir;
};

struct Answer {
    int status = 0;
    json body;
};

Answer call(int port, const std::string& name, const json& body, const std::string& token = "") {
    HttpProbe probe(port);
    const std::string text = body.dump();
    std::string request = "POST /games/" + name + " HTTP/1.1\r\nContent-Type: application/json\r\n";
    if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
    request += "Content-Length: " + std::to_string(text.size()) + "\r\n\r\n" + text;
    probe.send(request);
    const auto r = probe.read();
    return {r.status, json::parse(r.body, nullptr, false)};
}

struct Player {
    std::string token, key;
};

Player signIn(int port, const std::string& name, const std::string& key = "") {
    json body{{"name", name}};
    if (!key.empty()) body["key"] = key;
    const Answer a = call(port, "signin", body);
    if (a.status != 200) return {};
    return {a.body["token"].get<std::string>(), a.body["key"].get<std::string>()};
}

class GameLimitsTest : public ::testing::Test {
protected:
    // Without limits of its own the service runs on the shipped content.
    void start(const json& limits) {
        std::vector<std::string> args;
        if (!limits.empty()) {
            content = std::make_unique<LimitedContent>(limits);
            args = {"--content", content->dir};
        }
        services = std::make_unique<ServicesProcess>(args);
        ASSERT_TRUE(services->started());
        port = services->port();
    }
    std::unique_ptr<LimitedContent> content;
    std::unique_ptr<ServicesProcess> services;
    int port = 0;
};

TEST_F(GameLimitsTest, AnAddressMakesOnlySoManyAccountsAnHourAndKnownOnesStillSignIn) {
    start({{"accountsPerAddressPerHour", 3}});
    Player ann = signIn(port, "ann");
    ASSERT_FALSE(ann.token.empty());
    signIn(port, "bob");
    signIn(port, "cid");
    const Answer refused = call(port, "signin", {{"name", "dee"}});
    EXPECT_EQ(refused.status, 429);
    EXPECT_NE(refused.body.value("error", "").find("too many new accounts"), std::string::npos);
    EXPECT_FALSE(signIn(port, "ann", ann.key).token.empty());
    // The name was not taken by the refusal.
    EXPECT_EQ(call(port, "signin", {{"name", "dee"}, {"key", "x"}}).status, 429);
}

// Each use here is kept (a renewal at every use); the service keeps the moment of each use to the
// millisecond, so each step waits for the next one and "least recently used" is never a tie.
void waitForTheNextMoment() {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TEST_F(GameLimitsTest, ASignInPastTheAccountsShareEndsItsLeastRecentlyUsedSession) {
    start({{"sessionsPerAccount", 2}, {"sessionRenewSeconds", 0}});
    const Player first = signIn(port, "ann");
    waitForTheNextMoment();
    const Player second = signIn(port, "ann", first.key);
    waitForTheNextMoment();
    EXPECT_EQ(call(port, "achievements/list", json::object(), first.token).status,
              200);  // used: now the newer
    waitForTheNextMoment();
    const Player third = signIn(port, "ann", first.key);
    EXPECT_EQ(call(port, "achievements/list", json::object(), second.token).status, 401);
    EXPECT_EQ(call(port, "achievements/list", json::object(), first.token).status, 200);
    EXPECT_EQ(call(port, "achievements/list", json::object(), third.token).status, 200);
}

// With the shipped renewal of a minute, a use within a minute of the sign-in keeps the sign-in's
// moment: the session signed in first is still the least recent.
TEST_F(GameLimitsTest, AUseWithinTheRenewalTimeKeepsTheSessionsPlace) {
    start({{"sessionsPerAccount", 2}});
    const Player first = signIn(port, "ann");
    waitForTheNextMoment();
    const Player second = signIn(port, "ann", first.key);
    waitForTheNextMoment();
    EXPECT_EQ(call(port, "achievements/list", json::object(), first.token).status, 200);
    const Player third = signIn(port, "ann", first.key);
    EXPECT_EQ(call(port, "achievements/list", json::object(), first.token).status, 401);
    EXPECT_EQ(call(port, "achievements/list", json::object(), second.token).status, 200);
    EXPECT_EQ(call(port, "achievements/list", json::object(), third.token).status, 200);
}

TEST_F(GameLimitsTest, ASessionUnusedForTheIdleTimeIsGoneAndOneInUseLives) {
    start({{"sessionIdleSeconds", 1}});
    const Player kept = signIn(port, "ann");
    const Player left = signIn(port, "bob");
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_EQ(call(port, "achievements/list", json::object(), kept.token).status, 200) << i;
    }
    EXPECT_EQ(call(port, "achievements/list", json::object(), left.token).status, 401);
    // Signed in again, the player goes on.
    const Player again = signIn(port, "bob", left.key);
    EXPECT_EQ(call(port, "achievements/list", json::object(), again.token).status, 200);
}

TEST_F(GameLimitsTest, AnAccountKeepsOnlyItsShareOfSlots) {
    start({{"slotsPerAccount", 2}});
    const Player ann = signIn(port, "ann");
    EXPECT_EQ(call(port, "slots/open", {{"name", "one"}}, ann.token).status, 200);
    EXPECT_EQ(call(port, "slots/open", {{"name", "two"}}, ann.token).status, 200);
    const Answer third = call(port, "slots/open", {{"name", "three"}}, ann.token);
    EXPECT_EQ(third.status, 403);
    EXPECT_NE(third.body.value("error", "").find("no more slots"), std::string::npos);
    EXPECT_EQ(
        call(port, "slots/commit", {{"name", "three"}, {"description", ""}, {"data", "eA=="}}, ann.token)
            .status,
        404);
    // Those it has are its own as ever, and another account has a share of its own.
    EXPECT_EQ(call(port, "slots/open", {{"name", "one"}}, ann.token).status, 200);
    EXPECT_EQ(call(port, "slots/commit", {{"name", "two"}, {"description", "d"}, {"data", "eA=="}}, ann.token)
                  .status,
              200);
    EXPECT_EQ(call(port, "slots/open", {{"name", "three"}}, signIn(port, "bob").token).status, 200);
}

TEST_F(GameLimitsTest, OnlyTheGamesBoardAndAchievementsWithPlausibleStepsAreTaken) {
    start(json::object());
    const Player ann = signIn(port, "ann");
    struct Case {
        const char* call;
        json body;
        int status;
    };
    // achievements.json: every achievement has five levels.
    const std::vector<Case> cases{
        {"scores/report", {{"leaderboard", "best-level"}, {"score", 5}, {"tag", ""}}, 200},
        {"scores/report", {{"leaderboard", "cheats"}, {"score", 5}, {"tag", ""}}, 404},
        {"scores/list", {{"leaderboard", "cheats"}, {"rows", 5}}, 404},
        {"scores/list", {{"leaderboard", "best-level"}, {"rows", 5}}, 200},
        {"achievements/increment", {{"id", "achievement13"}, {"steps", 1}}, 200},
        {"achievements/increment", {{"id", "achievement14"}, {"steps", 1}}, 404},
        {"achievements/increment", {{"id", "first-boss"}, {"steps", 1}}, 404},
        {"achievements/increment", {{"id", "achievement0"}, {"steps", 6}}, 400},
        {"achievements/increment", {{"id", "achievement0"}, {"steps", 1000000}}, 400},
        {"achievements/increment", {{"id", "achievement0"}, {"steps", 0}}, 400},
        {"achievements/increment", {{"id", "achievement0"}, {"steps", 4}}, 200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(call(port, c.call, c.body, ann.token).status, c.status) << c.call << " " << c.body.dump();
    // Steps stop at the achievement's last level.
    const Answer more =
        call(port, "achievements/increment", {{"id", "achievement0"}, {"steps", 4}}, ann.token);
    EXPECT_EQ(more.body.value("steps", 0), 5);
}

TEST_F(GameLimitsTest, AScoreRisesNoFasterThanTheStepAMinuteAllows) {
    start({{"scoreRiseBase", 10}, {"scoreRisePerMinute", 600}});  // 10 at once, then 10 a second
    const Player ann = signIn(port, "ann");
    const auto report = [&](int score) {
        return call(port, "scores/report", {{"leaderboard", "best-level"}, {"score", score}, {"tag", ""}},
                    ann.token)
            .status;
    };
    EXPECT_EQ(report(2147483647), 403);
    EXPECT_EQ(report(10), 200);
    EXPECT_EQ(report(45), 403);
    EXPECT_EQ(report(3), 200);  // no higher than the best: nothing to check
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    EXPECT_EQ(report(35), 200);  // 10 + 10 + 16 allowed by now
    const Answer best =
        call(port, "scores/report", {{"leaderboard", "best-level"}, {"score", 1}, {"tag", ""}}, ann.token);
    EXPECT_EQ(best.body.value("best", 0), 35);
}

TEST_F(GameLimitsTest, AnAccountSendsOnlySoManyReportsAMinute) {
    start({{"reportsPerMinute", 4}});
    const Player ann = signIn(port, "ann");
    const Player bob = signIn(port, "bob");
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i)
        statuses.push_back(
            call(port, "scores/report", {{"leaderboard", "best-level"}, {"score", i}, {"tag", ""}}, ann.token)
                .status);
    statuses.push_back(
        call(port, "achievements/increment", {{"id", "achievement1"}, {"steps", 1}}, ann.token).status);
    statuses.push_back(
        call(port, "scores/report", {{"leaderboard", "best-level"}, {"score", 9}, {"tag", ""}}, ann.token)
            .status);
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 200, 429}));
    // Reading is not reporting, and another account has its own budget.
    EXPECT_EQ(call(port, "scores/list", {{"leaderboard", "best-level"}, {"rows", 3}}, ann.token).status, 200);
    EXPECT_EQ(
        call(port, "scores/report", {{"leaderboard", "best-level"}, {"score", 1}, {"tag", ""}}, bob.token)
            .status,
        200);
}

// A store that fails answers 500 with a plain sentence: the statement and the store's own error text
// stay in the service's log.
TEST(GameServiceFaults, AFailingStoreTellsTheClientNothingOfItsInsides) {
    testsupport::ScratchFolder data("broken-games");
    ServicesProcess services({"--data", data.path});
    ASSERT_TRUE(services.started());
    const Player ann = signIn(services.port(), "ann");
    ASSERT_FALSE(ann.token.empty());

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data.path + "/games.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE sessions", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);

    const Answer failed =
        call(services.port(), "scores/list", {{"leaderboard", "best-level"}, {"rows", 3}}, ann.token);
    EXPECT_EQ(failed.status, 500);
    const std::string text = failed.body.dump();
    EXPECT_EQ(failed.body.value("error", ""), "the service failed; try again later") << text;
    for (const char* inside : {"sessions", "games store", "SELECT", "no such table"})
        EXPECT_EQ(text.find(inside), std::string::npos) << text;
}

}  // namespace
}  // namespace tenfold
