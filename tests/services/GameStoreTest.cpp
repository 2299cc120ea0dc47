// The game services' store as the routes use it: sessions that end when idle or crowded out, sign-ups
// counted per address and forgotten, steps that stop at their total, best scores with their moment,
// slots counted. The table runs on every GameStore the service can keep; the SQLite one is here.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "services/SqliteGameStore.h"

namespace tenfold {
namespace {

using services::GameStore;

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
        store = GetParam().open(dir);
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
    EXPECT_EQ(store->sessionPlayer("a", 300, 0), ann);  // "a" used again: "b" is now the least recent
    store->addSession("c", ann, 400, 2);
    EXPECT_FALSE(store->sessionPlayer("b", 500, 0));
    EXPECT_EQ(store->sessionPlayer("a", 500, 0), ann);
    EXPECT_EQ(store->sessionPlayer("c", 500, 0), ann);
    // Another player's sessions are their own.
    const auto bob = account("bob");
    store->addSession("d", bob, 600, 1);
    EXPECT_EQ(store->sessionPlayer("a", 700, 0), ann);

    // A session last used before the idle mark fails and is gone even for a later, looser look.
    EXPECT_FALSE(store->sessionPlayer("c", 2000, 600));
    EXPECT_FALSE(store->sessionPlayer("c", 2000, 0));
    store->removeIdleSessions(650);  // "d" last used at 600, "a" at 700
    EXPECT_FALSE(store->sessionPlayer("d", 2000, 0));
    EXPECT_EQ(store->sessionPlayer("a", 2000, 0), ann);
    store->removeSession("a");
    EXPECT_FALSE(store->sessionPlayer("a", 2000, 0));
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
    store->putSlot(ann, "one", {"d", "x"});
    store->putSlot(ann, "two", {"d", "y"});
    store->putSlot(ann, "one", {"e", "z"});  // the same slot again
    EXPECT_EQ(store->slotCount(ann), 2);
    EXPECT_EQ(store->slot(ann, "one")->bytes, "z");
}

INSTANTIATE_TEST_SUITE_P(
    Stores, GameStoreTest,
    ::testing::Values(StoreKind{
        "sqlite", [](const std::string& dir) { return std::make_unique<services::SqliteGameStore>(dir); }}),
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
        EXPECT_FALSE(store.sessionPlayer("t", 100000, 1));
        EXPECT_EQ(store.slotCount(1), 0);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tenfold
