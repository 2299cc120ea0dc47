// The game services' store as the routes use it: sessions that end when idle or crowded out, sign-ups
// counted per address and forgotten, steps that stop at their total, best scores with their moment,
// slots counted. The table runs on every GameStore the service can keep: SQLite, and PostgreSQL on a
// server of the test's own.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/PgGameStore.h"
#include "services/SqliteGameStore.h"
#include "support/PgServer.h"

namespace tenfold {
namespace {

using services::GameStore;

services::StoredSlot slotOf(std::string description, std::string bytes, std::int64_t played = 0,
                            std::string request = "") {
    services::StoredSlot slot;
    slot.description = std::move(description);
    slot.bytes = std::move(bytes);
    slot.played = played;
    slot.savedAt = 77;
    slot.request = std::move(request);
    return slot;
}

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<GameStore>(const std::string& dir)> open;
    friend void PrintTo(const StoreKind& kind, std::ostream* os) { *os << kind.name; }
};

class GameStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-games-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        try {
            store = GetParam().open(dir);
        } catch (const std::exception& e) {
            FAIL() << GetParam().name << " store: " << e.what();
        }
    }
    void TearDown() override {
        store.reset();
        std::filesystem::remove_all(dir);
    }
    std::int64_t account(const std::string& name, std::int64_t at = 1000) {
        return store->createAccount(name, "hash", at).value_or(-1);
    }

    std::string dir;
    std::unique_ptr<GameStore> store;
};

TEST_P(GameStoreTest, SessionsEndWhenIdleAndTheLeastRecentlyUsedMakeRoom) {
    const auto ann = account("ann");
    store->addSession("a", ann, 100, 2);
    store->addSession("b", ann, 200, 2);
    EXPECT_EQ(store->sessionPlayer("a", 300, 0, 300), ann);  // "a" used again: "b" is now the least recent
    store->addSession("c", ann, 400, 2);
    EXPECT_FALSE(store->sessionPlayer("b", 500, 0, 500));
    EXPECT_EQ(store->sessionPlayer("a", 500, 0, 500), ann);
    EXPECT_EQ(store->sessionPlayer("c", 500, 0, 500), ann);
    // Another player's sessions are their own.
    const auto bob = account("bob");
    store->addSession("d", bob, 600, 1);
    EXPECT_EQ(store->sessionPlayer("a", 700, 0, 700), ann);

    // A session last used before the idle mark fails and is gone even for a later, looser look.
    EXPECT_FALSE(store->sessionPlayer("c", 2000, 600, 2000));
    EXPECT_FALSE(store->sessionPlayer("c", 2000, 0, 2000));
    store->removeIdleSessions(650);  // "d" last used at 600, "a" at 700
    EXPECT_FALSE(store->sessionPlayer("d", 2000, 0, 2000));
    EXPECT_EQ(store->sessionPlayer("a", 2000, 0, 2000), ann);
    store->removeSession("a");
    EXPECT_FALSE(store->sessionPlayer("a", 2000, 0, 2000));
}

// A use soon after the last one writes nothing: the kept use stays, and with it the session's place
// among the player's, until a use comes after the renewal mark.
TEST_P(GameStoreTest, AUseBeforeTheRenewalMarkKeepsTheLastUse) {
    const auto ann = account("ann");
    store->addSession("a", ann, 100, 2);
    store->addSession("b", ann, 200, 2);
    EXPECT_EQ(store->sessionPlayer("a", 300, 0, 50), ann);  // kept at 100: not before the mark
    store->addSession("c", ann, 400, 2);
    EXPECT_FALSE(store->sessionPlayer("a", 500, 0, 500));    // the least recent was still "a"
    EXPECT_EQ(store->sessionPlayer("b", 500, 0, 300), ann);  // kept at 200, before the mark: now 500
    store->addSession("d", ann, 600, 2);
    EXPECT_FALSE(store->sessionPlayer("c", 700, 0, 0));
    // The idle mark is kept to the renewed use: "b" at 500 is live at a mark of 450.
    EXPECT_EQ(store->sessionPlayer("b", 2000, 450, 0), ann);
    EXPECT_FALSE(store->sessionPlayer("b", 2000, 501, 0));
}

TEST_P(GameStoreTest, SignupsAreCountedPerAddressAndForgotten) {
    store->noteSignup("10.0.0.1", 1000, 0);
    store->noteSignup("10.0.0.1", 2000, 0);
    store->noteSignup("10.0.0.2", 2500, 0);
    EXPECT_EQ(store->signupsSince("10.0.0.1", 0), 2);
    EXPECT_EQ(store->signupsSince("10.0.0.1", 1500), 1);
    EXPECT_EQ(store->signupsSince("10.0.0.3", 0), 0);
    store->noteSignup("10.0.0.2", 5000, 2200);  // forgets those before 2200
    EXPECT_EQ(store->signupsSince("10.0.0.1", 0), 0);
    EXPECT_EQ(store->signupsSince("10.0.0.2", 0), 2);
}

TEST_P(GameStoreTest, StepsStopAtTheirTotalAndScoresKeepTheMomentOfTheBest) {
    const auto ann = account("ann", 5000);
    EXPECT_FALSE(store->createAccount("ann", "other", 6000));
    EXPECT_EQ(store->incrementAchievement(ann, "achievement0", 3, 5), 3);
    EXPECT_EQ(store->incrementAchievement(ann, "achievement0", 4, 5), 5);
    EXPECT_EQ(store->incrementAchievement(ann, "achievement1", 9, 5), 5);

    // No score yet: 0, as of the account's making.
    EXPECT_EQ(store->bestScore(ann, "best-level").score, 0);
    EXPECT_EQ(store->bestScore(ann, "best-level").at, 5000);
    EXPECT_EQ(store->reportScore(ann, "best-level", 40, "t", 7000), 40);
    EXPECT_EQ(store->reportScore(ann, "best-level", 30, "u", 8000), 40);  // a lower score changes nothing
    const auto best = store->bestScore(ann, "best-level");
    EXPECT_EQ(best.score, 40);
    EXPECT_EQ(best.at, 7000);
    EXPECT_EQ(store->scoresAround("best-level", ann, 5).at(0).tag, "t");

    EXPECT_EQ(store->slotCount(ann), 0);
    store->putSlot(ann, "one", slotOf("d", "x"));
    store->putSlot(ann, "two", slotOf("d", "y"));
    store->putSlot(ann, "one", slotOf("e", "z"));  // the same slot again
    EXPECT_EQ(store->slotCount(ann), 2);
    EXPECT_EQ(store->slot(ann, "one")->bytes, "z");
}

// A commit names the version it replaces: it makes the next one, or leaves a slot that has moved on
// and answers what is there. Bytes of every value come back as they went in.
TEST_P(GameStoreTest, ACommitReplacesOnlyTheVersionItNames) {
    const auto ann = account("ann");
    EXPECT_FALSE(store->commitSlot(ann, "cloud", slotOf("d", "x"), 0).written);  // never opened
    store->putSlot(ann, "cloud", slotOf("", ""));
    EXPECT_EQ(store->slot(ann, "cloud")->version, 0);
    std::string binary("\0\x01\xff\x80 end", 8);
    const auto first = store->commitSlot(ann, "cloud", slotOf("desktop", binary, 5000, "k1"), 0);
    ASSERT_TRUE(first.written);
    EXPECT_EQ(first.now.version, 1);
    EXPECT_EQ(first.now.bytes, binary);
    EXPECT_EQ(first.now.played, 5000);
    EXPECT_EQ(first.now.savedAt, 77);
    EXPECT_EQ(first.now.request, "k1");
    // A second device still on version 0 is too late: the first device's copy stands.
    const auto stale = store->commitSlot(ann, "cloud", slotOf("web", "w", 9000, "k2"), 0);
    EXPECT_FALSE(stale.written);
    EXPECT_EQ(stale.now.description, "desktop");
    EXPECT_EQ(stale.now.version, 1);
    EXPECT_TRUE(store->commitSlot(ann, "cloud", slotOf("web", "w", 9000, "k2"), 1).written);
    const auto now = store->slot(ann, "cloud");
    EXPECT_EQ(now->version, 2);
    EXPECT_EQ(now->bytes, "w");
    EXPECT_EQ(now->request, "k2");
}

TEST_P(GameStoreTest, AnIncrementWithAKeyIsAppliedOnce) {
    const auto ann = account("ann"), bob = account("bob");
    EXPECT_EQ(store->incrementAchievementOnce(ann, "a", 2, 10, "k", 1000, 0), 2);
    EXPECT_EQ(store->incrementAchievementOnce(ann, "a", 2, 10, "k", 1001, 0), 2);  // the retry
    EXPECT_EQ(store->incrementAchievementOnce(ann, "a", 3, 10, "k2", 1002, 0), 5);
    EXPECT_EQ(store->incrementAchievementOnce(bob, "a", 1, 10, "k", 1003, 0), 1);  // keys are per player
    EXPECT_EQ(store->achievements(ann).at(0).steps, 5);
    // A key older than the kept time is forgotten: the same key is a new call then.
    EXPECT_EQ(store->incrementAchievementOnce(ann, "a", 1, 10, "k", 9000, 5000), 6);
}

// The window of a board: ranks count the players on a better score, ties go in account order, the
// window starts half its rows above the first player on the own score, and rises as scores do.
TEST_P(GameStoreTest, TheWindowCentresOnThePlayerWithTiesInAccountOrder) {
    struct Player {
        std::int64_t id;
        std::string name;
        std::int64_t score;
    };
    std::vector<Player> players;
    // Scores on both sides of the 64s, where a store may gather the players of many scores.
    const std::int64_t scores[] = {50, 70, 70, 10, 190, 70, 63, 64, 5, 128, 70, 127, 20, 0};
    for (std::size_t i = 0; i < std::size(scores); ++i) {
        const std::string name = "p" + std::to_string(i);
        players.push_back({account(name), name, scores[i]});
        store->reportScore(players.back().id, "best-level", scores[i], "t" + std::to_string(i), 1);
    }
    const auto nobody = account("nobody");
    store->reportScore(players[0].id, "other-board", 999, "", 1);

    const auto expectWindow = [&](std::int64_t who, int rows) {
        auto order = players;
        std::stable_sort(order.begin(), order.end(), [](const Player& a, const Player& b) {
            return a.score != b.score ? a.score > b.score : a.id < b.id;
        });
        std::int64_t own = 0;
        for (const auto& p : players)
            if (p.id == who)
                own = 1 + std::count_if(players.begin(), players.end(),
                                        [&](const Player& o) { return o.score > p.score; });
        const std::int64_t first = own > 0 ? std::max<std::int64_t>(1, own - rows / 2) : 1;
        const auto got = store->scoresAround("best-level", who, rows);
        std::vector<std::string> want, seen;
        for (std::int64_t r = first; r < first + rows && r <= static_cast<std::int64_t>(order.size()); ++r)
            want.push_back(std::to_string(r) + " " + order[static_cast<std::size_t>(r - 1)].name + " " +
                           std::to_string(order[static_cast<std::size_t>(r - 1)].score));
        for (const auto& row : got)
            seen.push_back(std::to_string(row.rank) + " " + row.player + " " + std::to_string(row.score));
        EXPECT_EQ(seen, want) << "player " << who << ", " << rows << " rows";
    };
    for (const int rows : {1, 4, 5, 10, 25})
        for (const auto& p : players) expectWindow(p.id, rows);
    expectWindow(nobody, 10);  // no score: the top of the board

    // A rise moves the player and the counts beneath: the lowest player goes to the top.
    EXPECT_EQ(store->reportScore(players[13].id, "best-level", 200, "up", 2), 200);
    players[13].score = 200;
    for (const auto& p : players) expectWindow(p.id, 5);
    EXPECT_EQ(store->scoresAround("best-level", players[13].id, 3).at(0).tag, "up");
    // Rises within the scores of one 64 and across the edge of two.
    for (const auto& [who, score] : {std::pair{3, 40}, std::pair{6, 64}, std::pair{12, 191}}) {
        EXPECT_EQ(store->reportScore(players[who].id, "best-level", score, "", 3), score);
        players[who].score = score;
    }
    for (const auto& p : players) expectWindow(p.id, 5);
    EXPECT_EQ(store->scoresAround("other-board", players[0].id, 5).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, GameStoreTest,
    ::testing::Values(
        StoreKind{"sqlite",
                  [](const std::string& dir) { return std::make_unique<services::SqliteGameStore>(dir); }},
        StoreKind{"postgres",
                  [](const std::string&) -> std::unique_ptr<GameStore> {
                      auto& server = testsupport::PgServer::shared();
                      if (!server.running()) throw std::runtime_error(server.error());
                      return std::make_unique<services::PgGameStore>(
                          services::PgGameStore::Settings{server.conninfo(server.freshDatabase()), 4, 5, {}});
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// A store kept before sessions, accounts and scores had their moments opens with every row: its
// sessions count as long idle, its scores and accounts as old.
TEST(SqliteGameStoreUpgrade, AStoreFromBeforeTheMomentsOpensWithItsRows) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-games-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/games.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  db,
                  "CREATE TABLE accounts (id INTEGER PRIMARY KEY, name TEXT UNIQUE NOT NULL, key_hash TEXT "
                  "NOT NULL);"
                  "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, player INTEGER NOT NULL);"
                  "CREATE TABLE scores (board TEXT NOT NULL, player INTEGER NOT NULL, score INTEGER NOT "
                  "NULL, tag TEXT NOT NULL, PRIMARY KEY (board, player));"
                  "INSERT INTO accounts VALUES (1, 'ann', 'h');"
                  "INSERT INTO sessions VALUES ('t', 1);"
                  "INSERT INTO scores VALUES ('best-level', 1, 70, '');",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        services::SqliteGameStore store(dir);
        EXPECT_EQ(store.findAccount("ann")->keyHash, "h");
        EXPECT_EQ(store.bestScore(1, "best-level").score, 70);
        EXPECT_EQ(store.bestScore(1, "best-level").at, 0);
        EXPECT_FALSE(store.sessionPlayer("t", 100000, 1, 100000));
        EXPECT_EQ(store.slotCount(1), 0);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tenfold
