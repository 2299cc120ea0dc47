// The SQLite store writing on its own thread, as the game's store does: commits land whole and in
// order, a failed write is reported and tried again, and closing the store writes what is left.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/SqlitePrefStore.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;

class BackgroundStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "tenfold-background-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "tenfold.db").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::unique_ptr<SqlitePrefStore> open(bool background) {
        std::string error;
        auto store = SqlitePrefStore::open(path_, error, background);
        EXPECT_TRUE(store) << error;
        return store;
    }

    // Rows another connection sees, in either table.
    std::int64_t count(const std::string& where = "1") {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_busy_timeout(db, 10000);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           ("SELECT count(*) FROM (SELECT key, kind, value FROM entries UNION ALL "
                            "SELECT key, kind, value FROM often WHERE key IS NOT '') WHERE " +
                            where)
                               .c_str(),
                           -1, &s, nullptr);
        std::int64_t n = -1;
        if (sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
        return n;
    }
    void exec(const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_busy_timeout(db, 10000);  // the writer may be retrying in a transaction just now
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    fs::path folder_;
    std::string path_;
};

TEST_F(BackgroundStoreTest, CommitsLandInOrderAndClosingWritesWhatIsLeft) {
    {
        auto store = open(true);
        for (int i = 0; i < 300; ++i) store->setInt("key" + std::to_string(i), i);
        EXPECT_TRUE(store->commit());
        EXPECT_FALSE(store->hasPendingChanges());
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(count(), 300);
        // Many commits one after another: the last value of each key wins, a delete stays deleted.
        for (int round = 0; round < 50; ++round) {
            store->setInt("counter", round);
            if (round == 10) store->deleteKey("key7");
            if (round == 20) store->setString("key7", "back");
            ASSERT_TRUE(store->commit());
        }
        store->setInt("last", 1);
        ASSERT_TRUE(store->commit());
    }
    auto store = open(false);
    EXPECT_EQ(store->getInt("counter"), 49);
    EXPECT_EQ(store->getString("key7"), "back");
    EXPECT_EQ(store->getInt("last"), 1);
    EXPECT_EQ(store->size(), 302u);
}

TEST_F(BackgroundStoreTest, AFailedWriteIsReportedAndTriedAgainWithTheNextCommit) {
    auto store = open(true);
    store->setInt("old", 1);
    ASSERT_TRUE(store->commit());
    ASSERT_TRUE(store->flush());
    exec(
        "CREATE TRIGGER poison BEFORE INSERT ON entries WHEN NEW.key = 'zzz' "
        "BEGIN SELECT RAISE(ABORT, 'injected fault'); END");

    store->setInt("new", 2);
    store->setInt("zzz", 3);
    EXPECT_TRUE(store->commit());  // handed over; the writer finds out
    EXPECT_FALSE(store->flush());
    store->setInt("newer", 4);
    EXPECT_FALSE(store->commit());
    EXPECT_NE(store->lastError().find("injected fault"), std::string::npos) << store->lastError();
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_EQ(count("key = 'new'"), 0);  // the failed transaction left nothing behind

    exec("DROP TRIGGER poison");
    EXPECT_TRUE(store->flush());  // the kept write goes through
    EXPECT_TRUE(store->commit());
    EXPECT_TRUE(store->lastError().empty());
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(count(), 4);
}

}  // namespace
}  // namespace tenfold
