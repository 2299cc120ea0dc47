/*
 * Checks the SQLite preference store against real files: what it keeps across reopening, when
 * writes reach the disk, and which files it refuses. A test usually changes values, commits, then
 * destroys the store and opens the same path again, so the values must come from the file and not
 * from memory. A second, plain SQLite connection looks at the file from outside; it sees only what
 * was committed, and it also plants faults, locks and bad rows. Rows lie in two tables, "entries"
 * and "often", and counts made from outside take both together.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/SqlitePrefStore.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class SqlitePrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in the string it is given, so it needs a writable buffer, and
        // the folder's name is read back from it.
        std::string pattern = ::testing::TempDir() + "tenfold-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "tenfold.db").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Opens the same path each time, so a call made after the previous store is gone reads what
    // that one committed. A failed open fails the test with the store's own message.
    std::unique_ptr<SqlitePrefStore> openStore() {
        std::string error;
        auto store = SqlitePrefStore::open(path_, error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    fs::path folder_;
    std::string path_;
};

// A second connection to the same file, as another process would have.
class RawConnection {
public:
    explicit RawConnection(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    }
    ~RawConnection() { sqlite3_close(db_); }
    void exec(const std::string& sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        // SQLite allocates the message, so it must be freed with sqlite3_free, which accepts the
        // null left by a successful call.
        sqlite3_free(message);
    }
    // Counts the rows matching a condition over both tables, so a key left behind in one after
    // moving to the other is counted twice. The row of "often" with the empty key holds the
    // checksum, not a preference, and is left out. A condition that does not compile leaves the
    // statement null and gives -1, which matches no expected count.
    std::int64_t count(const std::string& where = "1") {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_,
                           ("SELECT count(*) FROM (SELECT key, kind, value FROM entries UNION ALL "
                            "SELECT key, kind, value FROM often WHERE key IS NOT '') WHERE " +
                            where)
                               .c_str(),
                           -1, &s, nullptr);
        std::int64_t n = -1;
        if (sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
};

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(SqlitePrefStoreTest, EveryKindReadsBackExactlyAfterReopening) {
    const std::vector<std::int32_t> ints{0, -1, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()};
    // Values that a detour through text or a plain comparison could lose: negative zero, the
    // smallest denormal, infinity, and a NaN with its own payload bits.
    const std::vector<float> floats{0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::infinity(),
                                    std::bit_cast<float>(0x7fc01234u)};
    // The explicit length keeps the zero byte inside the third-last kind of text; built from the
    // literal alone, the string would end after "a".
    const std::vector<std::string> texts{"", "2026-01-01 12:00:00", "Ошибка: ", std::string("a\0b", 3),
                                         std::string(10000, 'x')};
    {
        auto store = openStore();
        for (std::size_t i = 0; i < ints.size(); ++i) store->setInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) store->setFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < texts.size(); ++i) store->setString("s" + std::to_string(i), texts[i]);
        ASSERT_TRUE(store->commit()) << store->lastError();
    }
    auto store = openStore();
    EXPECT_EQ(store->size(), ints.size() + floats.size() + texts.size());
    EXPECT_EQ(store->skippedRows(), 0u);
    // The default 7 is none of the stored values, so a lost key cannot pass as a stored one.
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store->getInt("i" + std::to_string(i), 7), ints[i]);
    // Compared as bits, because a NaN equals nothing, not even itself, and -0.0f equals 0.0f.
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat("f" + std::to_string(i), 7.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(store->getString("s" + std::to_string(i)), texts[i]);

    // A read of the wrong kind gives the default, as a missing key does.
    EXPECT_EQ(store->getString("i0", "none"), "none");
    EXPECT_EQ(store->getInt("f0", 5), 5);
    EXPECT_EQ(store->getFloat("s1", 2.5f), 2.5f);
}

TEST_F(SqlitePrefStoreTest, NewFileIsMarkedAsTenfoldStoreInWalMode) {
    writeBytes(path_, "");  // an empty file is a new store too
    // The store is closed again at once; the checks below need only what opening left in the file.
    // WAL mode is recorded there, so a new connection reports it too.
    openStore().reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // Gives the first column of the first row as text, numbers included, or an empty string when
    // there is no row. The text is copied before the statement is finalized, as SQLite's pointer
    // is invalid afterwards.
    auto text = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        std::string out =
            sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
        sqlite3_finalize(s);
        return out;
    };
    EXPECT_EQ(text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(text("PRAGMA application_id"), std::to_string(SqlitePrefStore::kApplicationId));
    EXPECT_EQ(text("SELECT value FROM meta WHERE name = 'format'"), "2");
    sqlite3_close(db);
}

// Records what another connection sees while the frame's writes are still pending.
class BatchWriter : public Component {
public:
    BatchWriter(const std::string& path, int keys) : raw(path), keys_(keys) {}
    void onFrame() override {
        if (!armed) return;
        for (int i = 0; i < keys_; ++i)
            runtime().prefs().setString("lvlNow" + std::to_string(i), std::to_string(i));
        runtime().prefs().setInt("lvlMax", 105);
    }
    // Runs after onFrame of the same frame but before the commit, so the count shows whether
    // writes leaked out early. Disarming here limits the batch to a single frame.
    void onAfterFrame() override {
        if (armed) seenDuringFrame = raw.count();
        armed = false;
    }
    void onQuit() override { runtime().prefs().setInt("ExitTime", 1); }
    RawConnection raw;
    bool armed = false;
    std::int64_t seenDuringFrame = -1;

private:
    int keys_;
};

TEST_F(SqlitePrefStoreTest, WritesOfOneFrameLandTogetherAtItsEnd) {
    {
        RuntimeOptions options;
        options.prefs = openStore();
        Runtime rt(std::move(options));
        auto& writer = rt.createObject("Writer").addComponent<BatchWriter>(path_, 300);
        // The commit count is taken after one frame without the writer's batch, so the comparison
        // below covers the armed frame alone.
        rt.frame(0.1);
        const auto commitsBefore = rt.prefs().commitCount();

        writer.armed = true;
        rt.frame(0.1);
        EXPECT_EQ(writer.seenDuringFrame, 0);
        // 300 texts and lvlMax, all brought to disk by a single commit.
        EXPECT_EQ(writer.raw.count(), 301);
        EXPECT_EQ(rt.prefs().commitCount(), commitsBefore + 1);

        // Writes between frames go with the next frame's commit.
        rt.prefs().deleteKey("lvlMax");
        rt.prefs().setInt("lvlMob", 3);
        // The delete is still only pending: the other connection goes on seeing the old row until
        // the next frame ends.
        EXPECT_EQ(writer.raw.count("key = 'lvlMax'"), 1);
        rt.frame(0.1);
        EXPECT_EQ(writer.raw.count("key = 'lvlMax'"), 0);
        EXPECT_EQ(writer.raw.count("key = 'lvlMob'"), 1);

        // Quitting commits what the quit handlers wrote.
        rt.sendQuit();
        EXPECT_EQ(writer.raw.count("key = 'ExitTime'"), 1);
    }
    auto store = openStore();
    // The 300 texts, lvlMob and ExitTime; lvlMax was deleted.
    EXPECT_EQ(store->size(), 302u);
    EXPECT_EQ(store->getString("lvlNow299"), "299");
    EXPECT_FALSE(store->hasKey("lvlMax"));
}

TEST_F(SqlitePrefStoreTest, DeletesPersist) {
    {
        auto store = openStore();
        for (const char* key : {"a", "b", "c"}) store->setInt(key, 1);
        ASSERT_TRUE(store->commit());
        store->deleteKey("b");
        // Deleting a key that does not exist is no error and must not make the commit fail.
        store->deleteKey("never-written");
        ASSERT_TRUE(store->commit());
    }
    {
        auto store = openStore();
        EXPECT_TRUE(store->hasKey("a"));
        EXPECT_FALSE(store->hasKey("b"));
        EXPECT_TRUE(store->hasKey("c"));
        // The order matters within one commit: the clear takes a and c, and must not take d, which
        // was set after it.
        store->deleteAll();
        store->setInt("d", 4);  // written after the clear, in the same commit
        ASSERT_TRUE(store->commit());
    }
    auto store = openStore();
    EXPECT_EQ(store->size(), 1u);
    EXPECT_EQ(store->getInt("d"), 4);
}

TEST_F(SqlitePrefStoreTest, FailedCommitLeavesDiskAsItWasAndChangesPending) {
    auto store = openStore();
    for (int i = 0; i < 50; ++i) store->setInt("old" + std::to_string(i), i);
    ASSERT_TRUE(store->commit());
    const auto commits = store->commitCount();

    // A trigger makes the last write of the batch fail after the earlier ones went through.
    RawConnection raw(path_);
    raw.exec(
        "CREATE TRIGGER poison BEFORE INSERT ON entries WHEN NEW.key = 'zzz' "
        "BEGIN SELECT RAISE(ABORT, 'injected fault'); END");
    // The batch holds a clear, 50 new rows and the poisoned key. If its parts were not one
    // transaction, the failure would leave the old rows deleted or some new ones written.
    store->deleteAll();
    for (int i = 0; i < 50; ++i) store->setInt("new" + std::to_string(i), i);
    store->setInt("zzz", 1);
    EXPECT_FALSE(store->commit());
    EXPECT_NE(store->lastError().find("injected fault"), std::string::npos) << store->lastError();
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_EQ(store->commitCount(), commits);
    EXPECT_EQ(raw.count("key LIKE 'old%'"), 50);
    EXPECT_EQ(raw.count("key LIKE 'new%'"), 0);

    raw.exec("DROP TRIGGER poison");
    // Nothing is set again: the changes kept from the failed commit are enough. The result is the
    // 50 new rows and zzz, 51 in all, with the old ones gone.
    ASSERT_TRUE(store->commit()) << store->lastError();
    EXPECT_FALSE(store->hasPendingChanges());
    EXPECT_EQ(raw.count("key LIKE 'old%'"), 0);
    EXPECT_EQ(raw.count(), 51);
}

TEST_F(SqlitePrefStoreTest, CommitWhileAnotherWriterHoldsTheFileIsRetried) {
    auto store = openStore();
    RawConnection raw(path_);
    // Takes SQLite's write lock at once, without writing anything, so the store's commit cannot
    // begin its own write.
    raw.exec("BEGIN IMMEDIATE");
    store->setInt("lvl", 9);
    EXPECT_FALSE(store->commit());
    EXPECT_TRUE(store->hasPendingChanges());
    raw.exec("COMMIT");
    // The retry is the caller's second commit(); the value stayed pending after the first, so it
    // need not be set again.
    EXPECT_TRUE(store->commit()) << store->lastError();
    EXPECT_EQ(raw.count("key = 'lvl'"), 1);
}

TEST_F(SqlitePrefStoreTest, ReopensAfterManyCommits) {
    {
        auto store = openStore();
        // Enough commits for the write-ahead log to be checkpointed along the way.
        for (int i = 0; i < 2000; ++i) {
            store->setInt("counter", i);
            store->setString("entry" + std::to_string(i % 300),
                             std::string(200, static_cast<char>('a' + i % 26)));
            ASSERT_TRUE(store->commit()) << store->lastError();
        }
    }
    auto store = openStore();
    EXPECT_EQ(store->getInt("counter"), 1999);
    // 300 entry keys, used in turn, and the counter.
    EXPECT_EQ(store->size(), 301u);
    // 1999 % 300 is 199, and 1999 % 26 is 23, which counted from 'a' gives 'x'.
    EXPECT_EQ(store->getString("entry199"), std::string(200, 'x'));  // last written by commit 1999
}

// Keys move between the two tables as they change and stand still; wherever a row lies, the
// store reopens with every value and its checksum holds.
TEST_F(SqlitePrefStoreTest, RowsMoveBetweenTheTablesAndKeepTheirValues) {
    RawConnection raw(path_);
    {
        auto store = openStore();
        for (int i = 0; i < 100; ++i) store->setInt("still" + std::to_string(i), i);
        store->setString("gone", "soon");
        ASSERT_TRUE(store->commit());
        // Both keys change in each of three commits, and that is enough to move them to the table
        // of often changed keys. The "still" keys were written once and stay where they are.
        for (int n = 1; n <= 3; ++n) {
            store->setInt("clock", n);
            store->setString("gone", "soon" + std::to_string(n));
            ASSERT_TRUE(store->commit());
        }
        EXPECT_TRUE(store->keptOften("clock"));
        EXPECT_TRUE(store->keptOften("gone"));
        EXPECT_FALSE(store->keptOften("still7"));
        store->deleteKey("gone");
        store->setInt("still7", -7);
        ASSERT_TRUE(store->commit());
        // Counted over both tables: the delete must also leave no older copy of the row in the
        // table the key came from.
        EXPECT_EQ(raw.count("key = 'gone'"), 0);
    }
    {
        auto store = openStore();
        EXPECT_EQ(store->getInt("clock"), 3);
        EXPECT_EQ(store->getInt("still7"), -7);
        EXPECT_FALSE(store->hasKey("gone"));
        // "clock" stands still while another key changes: after a while it goes back.
        const auto writes = SqlitePrefStore::kOftenIdleWrites + SqlitePrefStore::kOftenCheckEvery;
        // Only "counter" changes here, so "clock" gets no writes for the whole loop while
        // "counter" earns its place among the often changed keys.
        for (std::uint64_t n = 0; n < writes; ++n) {
            store->setInt("counter", static_cast<std::int32_t>(n));
            ASSERT_TRUE(store->commit());
        }
        EXPECT_FALSE(store->keptOften("clock"));
        EXPECT_TRUE(store->keptOften("counter"));
    }
    {
        auto store = openStore();
        EXPECT_EQ(store->getInt("clock"), 3);
        // The 100 "still" keys, clock and counter: a key that has moved is loaded once, not once
        // per table.
        EXPECT_EQ(store->size(), 102u);
        store->deleteAll();
        store->setInt("fresh", 1);
        ASSERT_TRUE(store->commit());
    }
    auto store = openStore();
    EXPECT_EQ(store->size(), 1u);
    // The clear must empty both tables; a row left in either would raise this count above the one
    // fresh key.
    EXPECT_EQ(raw.count(), 1);
}

TEST_F(SqlitePrefStoreTest, UnreadableRowsAreSkippedNotFatal) {
    // Opening and closing a store first creates the tables that the raw inserts need.
    openStore().reset();
    {
        RawConnection raw(path_);
        // Without its checksum, as earlier builds wrote it (with it, rows written behind the
        // game's back make the store damaged).
        raw.exec("DELETE FROM often WHERE key = ''");
        // Only the first row is sound. 4294967296 does not fit 32 bits, 9 is no known kind, and
        // the other four hold a value of the wrong type, a null or a number outside the range for
        // their kind.
        raw.exec(
            "INSERT INTO entries (key, kind, value) VALUES "
            "('good', 0, 5), ('tooBig', 0, 4294967296), ('unknownKind', 9, 1), "
            "('floatAsText', 1, 'x'), ('textAsInt', 2, 3), ('nullValue', 0, NULL), "
            "('floatOutOfRange', 1, -1)");
    }
    auto store = openStore();
    EXPECT_EQ(store->size(), 1u);
    EXPECT_EQ(store->getInt("good"), 5);
    EXPECT_EQ(store->skippedRows(), 6u);
}

// One refused case: make writes the file at the given path, and reason is a piece of text the
// error must contain.
struct RefusedFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
};

TEST_F(SqlitePrefStoreTest, RefusesFilesThatAreNotTenfoldStoresAndLeavesThemUntouched) {
    auto sqliteFile = [](const std::string& sql) {
        // The SQL is captured by copy because the function runs later, when the argument is gone.
        // The connection closes on return, so the file is complete before its bytes are read.
        return [sql](const std::string& path) {
            RawConnection raw(path);
            raw.exec(sql);
        };
    };
    std::string garbage;
    // A fixed pattern (0, 138, 25, ...) that is the same on each run and does not begin as an
    // SQLite file does. It is long enough to hold a whole database header, unlike the short text.
    for (int i = 0; i < 8192; ++i) garbage.push_back(static_cast<char>((i * 7919) % 251));
    const std::vector<RefusedFile> cases{
        {"garbage", [&](const std::string& p) { writeBytes(p, garbage); }, "not an SQLite database"},
        {"short text", [](const std::string& p) { writeBytes(p, "hello, world\n"); },
         "not an SQLite database"},
        {"foreign database", sqliteFile("CREATE TABLE users (name TEXT); INSERT INTO users VALUES ('ann')"),
         "not a Tenfold store"},
        {"foreign marked database", sqliteFile("PRAGMA application_id = 42; CREATE TABLE t (x)"),
         "not a Tenfold store"},
        {"newer store",
         sqliteFile("PRAGMA application_id = 1413893188; CREATE TABLE meta (name, value);"
                    "INSERT INTO meta VALUES ('format', 3)"),
         "newer version"},
        {"marked store without meta", sqliteFile("PRAGMA application_id = 1413893188; CREATE TABLE t (x)"),
         "unreadable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder_ / (std::string(c.name) + ".db")).string();
        c.make(path);
        // Compared byte for byte after the refusal, so the store must decide that a file is not
        // its own before it changes anything in it, such as the journal mode or the application
        // id.
        const std::string before = readBytes(path);
        std::string error;
        EXPECT_EQ(SqlitePrefStore::open(path, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(readBytes(path), before);
    }
}

TEST_F(SqlitePrefStoreTest, PathsThatCannotHoldAStoreGiveAnError) {
    // A folder in place of a file, and a file in a folder that does not exist: the store does not
    // create missing parent folders. The error names the path in both cases.
    for (const std::string& path : {folder_.string(), (folder_ / "missing" / "tenfold.db").string()}) {
        std::string error;
        EXPECT_EQ(SqlitePrefStore::open(path, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tenfold
