// What only the PostgreSQL store has: its schema versions, copies that make the schema together,
// a pool that never holds more connections than it may, and a leaderboard whose every read is
// planned on an index among many players.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "services/PgGameStore.h"
#include "support/PgServer.h"

namespace tenfold {
namespace {

using services::PgGameStore;
using testsupport::PgServer;

class PgGameStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.error();
        database = server.freshDatabase();
    }
    std::unique_ptr<PgGameStore> open(int pool = 4) {
        return std::make_unique<PgGameStore>(PgGameStore::Settings{server.conninfo(database), pool, 5, {}});
    }
    std::string sql(const std::string& statement) { return server.psql(database, statement); }

    PgServer& server = PgServer::shared();
    std::string database;
};

TEST_F(PgGameStoreTest, AnOlderSchemaIsBroughtUpToDateAndANewerOneRefused) {
    const auto version = std::to_string(PgGameStore::schemaVersion()) + "\n";
    {
        auto store = open();
        const auto ann = store->createAccount("ann", "h", 1).value();
        services::StoredSlot slot;
        slot.description = "kept";
        store->putSlot(ann, "cloud", slot);
        store->reportScore(ann, "best-level", 70, "", 1);
        store->reportScore(store->createAccount("bob", "h", 1).value(), "best-level", 300, "", 1);
    }
    EXPECT_EQ(sql("SELECT version FROM schema_version"), version);
    // Back to the first schema, as a database kept before slots had versions.
    sql("ALTER TABLE slots DROP COLUMN version, DROP COLUMN played, DROP COLUMN saved_at, DROP COLUMN "
        "request; "
        "DROP TABLE applied_requests; DROP TABLE score_buckets; DROP FUNCTION report_score; "
        "UPDATE schema_version SET version = 1");
    {
        auto store = open();
        EXPECT_EQ(store->slot(1, "cloud")->description, "kept");
        EXPECT_EQ(store->slot(1, "cloud")->version, 0);
        EXPECT_EQ(store->incrementAchievementOnce(1, "a", 1, 5, "k", 1, 0), 1);
        // The players per bucket of scores are counted from the players per score kept before.
        EXPECT_EQ(store->scoresAround("best-level", 1, 1).at(0).rank, 2);
    }
    EXPECT_EQ(sql("SELECT version FROM schema_version"), version);
    sql("UPDATE schema_version SET version = 999");
    try {
        open();
        ADD_FAILURE() << "a schema from a later service was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("999"), std::string::npos) << e.what();
    }
}

TEST_F(PgGameStoreTest, CopiesStartingTogetherMakeTheSchemaOnce) {
    std::vector<std::thread> copies;
    std::atomic<int> failed{0};
    for (int i = 0; i < 4; ++i)
        copies.emplace_back([&] {
            try {
                open()->createAccount("x", "h", 1);
            } catch (const std::exception&) {
                ++failed;
            }
        });
    for (auto& t : copies) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM schema_version"), "1\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM accounts"), "1\n");
}

TEST_F(PgGameStoreTest, ThePoolHoldsNoMoreConnectionsThanItMay) {
    auto store = open(2);
    const auto ann = store->createAccount("ann", "h", 1).value();
    std::vector<std::thread> callers;
    std::atomic<int> failed{0};
    for (int i = 0; i < 8; ++i)
        callers.emplace_back([&, i] {
            try {
                for (int n = 0; n < 20; ++n) store->reportScore(ann, "best-level", i * 100 + n, "", n);
            } catch (const std::exception&) {
                ++failed;
            }
        });
    for (auto& t : callers) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(store->bestScore(ann, "best-level").score, 719);
    const auto open =
        std::stoi(sql("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                      "AND pid <> pg_backend_pid()"));
    EXPECT_LE(open, 2);
    EXPECT_GE(open, 1);
}

// Among many players every leaderboard read is an index lookup or range, never a pass over the
// scores or the accounts, for the top and the bottom of the board alike, in the one plan the service
// keeps for any parameters; the ranks it answers are the counts of the players above.
TEST_F(PgGameStoreTest, LeaderboardReadsArePlannedOnIndexesAmongManyPlayers) {
    auto store = open();
    store->seedPlayers(200000, "best-level", 3000);
    const std::string bottom =
        sql("SELECT player || ' ' || score FROM scores WHERE board = 'best-level' ORDER BY score, player "
            "DESC LIMIT 1");
    const auto space = bottom.find(' ');
    const std::string bottomPlayer = bottom.substr(0, space),
                      bottomScore = bottom.substr(space + 1, bottom.size() - space - 2);

    const auto statements = PgGameStore::leaderboardStatements();
    ASSERT_EQ(statements.size(), 2u);
    const std::vector<std::vector<std::string>> params = {{"'best-level'", "100"},
                                                          {"'best-level'", bottomPlayer, "25"}};
    for (std::size_t i = 0; i < statements.size(); ++i) {
        std::string args;
        for (const auto& p : params[i]) args += (args.empty() ? "" : ", ") + p;
        const std::string plan =
            sql("SET plan_cache_mode = force_generic_plan; SET max_parallel_workers_per_gather = 0; "
                "PREPARE q AS " +
                statements[i] + "; EXPLAIN EXECUTE q(" + args + "); DEALLOCATE q;");
        EXPECT_EQ(plan.find("Seq Scan on scores"), std::string::npos) << statements[i] << "\n" << plan;
        EXPECT_EQ(plan.find("Seq Scan on accounts"), std::string::npos) << statements[i] << "\n" << plan;
        // The counts per score are as many as the distinct scores, whatever the number of players:
        // the planner may read them through; the scores and the accounts come from their indexes.
        EXPECT_NE(plan.find("Index"), std::string::npos) << statements[i] << "\n" << plan;
    }
    const auto window = store->scoresAround("best-level", std::stoll(bottomPlayer), 25);
    ASSERT_FALSE(window.empty());
    const auto above =
        std::stoi(sql("SELECT COUNT(*) FROM scores WHERE board = 'best-level' AND score > " + bottomScore));
    // The bottom players share one rank: the window starts twelve rows above the first of them.
    ASSERT_EQ(window.size(), 25u);
    EXPECT_EQ(window.front().rank, above + 1 - 12);
    EXPECT_GT(window[11].score, std::stoll(bottomScore));
    EXPECT_EQ(window[12].score, std::stoll(bottomScore));
    EXPECT_LT(std::stoi(sql("SELECT COUNT(*) FROM score_counts")), 3002);
}

}  // namespace
}  // namespace tenfold
