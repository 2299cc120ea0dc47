// The store's own checks: damage done behind the game's back is refused as damaged and the file
// left as it was, failed commits say what went wrong in the kinds the game tells the player,
// reading a store for a look never writes, and a backup is a whole copy that passes its check.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/SqlitePrefStore.h"
#include "support/ChildProcess.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::ScratchFolder;
using testsupport::writeFile;

// Goes through a plain SQLite connection instead of SqlitePrefStore, so rows change without the
// store's checksum following. A failed ASSERT only returns from this helper; the calling test runs
// on.
void sql(const std::string& path, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// A store of a few pages, closed cleanly: everything is in the file, nothing in a log.
void writeStore(const std::string& path) {
    std::string error;
    auto store = SqlitePrefStore::open(path, error);
    ASSERT_TRUE(store) << error;
    for (int i = 0; i < 400; ++i)
        store->setString("key" + std::to_string(i), "value of some length " + std::to_string(i));
    store->setInt("lvl", 57);
    // SQLite keeps text as plain bytes, so a damage case can find this run of Z in the raw file.
    store->setString("marker", "ZZZZZZZZZZZZ");
    ASSERT_TRUE(store->commit()) << store->lastError();
}

// The files of a folder with a hash of their bytes. The index beside a write-ahead log ("-shm") is
// SQLite's shared memory, where every reader takes its read mark: only that it is there counts.
std::map<std::string, std::size_t> snapshot(const std::string& folder) {
    std::map<std::string, std::size_t> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // Without the length test, a name shorter than four characters would make size() - 4 wrap
        // around and compare throw. "tenfold.db-shm" has 14 characters, so its last four are
        // compared from position 10.
        const bool index = name.size() > 4 && name.compare(name.size() - 4, 4, "-shm") == 0;
        files[name] = index ? 0 : std::hash<std::string>{}(readFile(e.path().string()));
    }
    return files;
}

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

TEST(StoreChecks, DamageDoneBehindTheGamesBackIsRefusedAndTheFileLeftAsItWas) {
    const std::vector<Damage> cases{
        {"the last page cut off", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) - 3376); }},
        {"a byte of a value flipped",
         [](const std::string& p) {
             std::string bytes = readFile(p);
             const auto at = bytes.find("ZZZZZZZZZZZZ");
             ASSERT_NE(at, std::string::npos);
             // The marker becomes ZZZYZZZZZZZZ. The length is the same, so the page layout stays
             // valid for SQLite and it takes a check over the contents to tell.
             bytes[at + 3] = 'Y';
             writeFile(p, bytes);
         }},
        {"a value changed by another program",
         [](const std::string& p) { sql(p, "UPDATE entries SET value = 49 WHERE key = 'lvl'"); }},
        {"a row added by another program",
         [](const std::string& p) { sql(p, "INSERT INTO entries VALUES ('gold', 2, '999999')"); }},
        {"a row removed by another program",
         [](const std::string& p) { sql(p, "DELETE FROM entries WHERE key = 'key7'"); }},
        {"the header's write version raised, so SQLite would only read the file",
         [](const std::string& p) {
             std::string bytes = readFile(p);
             // Byte 18 of an SQLite header is the write version. Above 2, SQLite opens the file
             // read-only, but byte 19, the read version, is unchanged and the rows stay readable.
             bytes[18] = 3;
             writeFile(p, bytes);
         }},
        {"the header overwritten",
         [](const std::string& p) {
             std::string bytes = readFile(p);
             // Replaces the whole 100-byte header, the opening signature included. The products
             // wrap to a byte: i = 7 gives 259, stored as 3.
             for (int i = 0; i < 100; ++i) bytes[i] = static_cast<char>(i * 37);
             writeFile(p, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("checks");
        const std::string path = folder.path + "/tenfold.db";
        writeStore(path);
        c.apply(path);
        // Taken after the damage and before the open, so it shows what the refusal itself does to
        // the folder, a leftover log or index included.
        const auto before = snapshot(folder.path);
        StoreFault fault;
        EXPECT_EQ(SqlitePrefStore::open(path, fault), nullptr);
        EXPECT_EQ(fault.problem, StoreProblem::Damaged) << fault.message;
        EXPECT_NE(fault.message.find(path), std::string::npos) << fault.message;
        EXPECT_EQ(fault.message.find('\n'), std::string::npos) << fault.message;
        EXPECT_EQ(snapshot(folder.path), before);
        // A look at it says the same and still shows what it can read.
        EXPECT_FALSE(SqlitePrefStore::verify(path).ok());
    }
}

TEST(StoreChecks, AStoreTheGameWroteAndReopensPassesItsChecks) {
    ScratchFolder folder("checks");
    const std::string path = folder.path + "/tenfold.db";
    writeStore(path);
    {
        std::string error;
        auto store = SqlitePrefStore::open(path, error);
        ASSERT_TRUE(store) << error;
        store->deleteKey("key3");
        store->setInt("lvl", 58);
        ASSERT_TRUE(store->commit());
        store->deleteAll();
        store->setInt("lvl", 1);
        ASSERT_TRUE(store->commit());
    }
    EXPECT_TRUE(SqlitePrefStore::verify(path).ok()) << SqlitePrefStore::verify(path).message;
    std::string error;
    auto store = SqlitePrefStore::open(path, error);
    ASSERT_TRUE(store) << error;
    // 402 entries were written and key3 was deleted; deleteAll dropped the other 401 and only lvl
    // was set again.
    EXPECT_EQ(store->size(), 1u);
}

// Exits with the kind of the failure of one commit under a file-size limit of `limit` bytes.
[[noreturn]] void commitUnderLimit(const std::string& path, rlim_t limit) {
    // By default SIGXFSZ kills a process that writes past its limit. Ignored, the write fails with
    // an error instead, which SQLite can report to the store.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    auto store = SqlitePrefStore::open(path, error);
    if (!store) _exit(100);
    // Set after the open, so only what follows runs into it. An ordinary process cannot raise a
    // lowered hard limit again, so this belongs in a child process.
    const rlimit l{limit, limit};
    setrlimit(RLIMIT_FSIZE, &l);
    for (int i = 0; i < 400; ++i) store->setString("more" + std::to_string(i), std::string(100, 'x'));
    if (store->commit()) _exit(101);
    // _exit skips destructors and exit handlers, so the child does not close the store or run the
    // test program's cleanup. A status keeps only its low 8 bits: the problem's number must fit
    // there and differ from 100 and 101.
    _exit(static_cast<int>(store->failure().problem));
}

TEST(StoreChecks, FailedCommitsSayWhatWentWrong) {
    ScratchFolder folder("checks");
    const std::string path = folder.path + "/tenfold.db";
    writeStore(path);

    // The fork comes before the parent opens the store, because an SQLite connection must not be
    // carried into a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) commitUnderLimit(path, fs::file_size(path));
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(StoreProblem::DiskFull));

    std::string error;
    auto store = SqlitePrefStore::open(path, error);
    ASSERT_TRUE(store) << error;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing a row, so the store's commit
    // finds the file locked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("lvl", 60);
    EXPECT_FALSE(store->commit());
    EXPECT_EQ(store->failure().problem, StoreProblem::Busy);
    EXPECT_NE(store->failure().message.find(path), std::string::npos) << store->failure().message;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The retry writes everything memory holds, with a checksum that matches.
    EXPECT_TRUE(store->commit()) << store->lastError();
    EXPECT_FALSE(store->failing());
    store.reset();
    EXPECT_TRUE(SqlitePrefStore::verify(path).ok());

    StoreFault fault;
    auto looking = SqlitePrefStore::openForReading(path, fault);
    ASSERT_TRUE(looking) << fault.message;
    looking->setInt("lvl", 1);
    EXPECT_FALSE(looking->commit());
    EXPECT_EQ(looking->failure().problem, StoreProblem::ReadOnly);
}

// Exits with the kind of fault of opening the store under a file-size limit of `limit` bytes.
[[noreturn]] void openUnderLimit(const std::string& path, rlim_t limit) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit l{limit, limit};
    setrlimit(RLIMIT_FSIZE, &l);
    StoreFault fault;
    auto store = SqlitePrefStore::open(path, fault);
    _exit(store ? 100 : static_cast<int>(fault.problem));
}

// A save judged damaged is set aside for a backup, so a good store on a full disk must come back
// as DiskFull, or the player could lose newer progress.
TEST(StoreChecks, AReadThatAFullDiskStopsIsNotDamage) {
    ScratchFolder folder("checks");
    const std::string path = folder.path + "/tenfold.db";
    writeStore(path);
    const auto before = snapshot(folder.path);
    // The index beside the write-ahead log cannot grow: even the first read fails.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // A limit of 0 lets the child add no byte to a file. The limit ends with the child, so the
    // check below runs without it.
    if (child == 0) openUnderLimit(path, 0);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(StoreProblem::DiskFull));
    EXPECT_EQ(snapshot(folder.path), before);
    EXPECT_TRUE(SqlitePrefStore::verify(path).ok());
}

// The look and the writer work side by side. A check that took rows from one commit and the
// checksum from another would call a good store damaged.
TEST(StoreChecks, AHealthyStoreLookedAtWhileTheGameWritesIsHealthy) {
    ScratchFolder folder("checks");
    const std::string path = folder.path + "/tenfold.db";
    writeStore(path);
    std::string error;
    auto store = SqlitePrefStore::open(path, error);
    ASSERT_TRUE(store) << error;
    std::atomic<bool> stop{false};
    // The thread holds stop and store by reference, so nothing between here and join may return
    // early; a failed ASSERT would destroy a running thread and end the process.
    std::thread game([&] {
        for (int i = 0; !stop; ++i) {
            // Each round starts seven keys further on: round 0 writes key0 to key39, round 1 key7
            // to key46, and round 57 starts at key399 and wraps to key0. Existing keys are
            // overwritten, so no rows are added.
            for (int k = 0; k < 40; ++k) store->setInt("key" + std::to_string((i * 7 + k) % 400), i);
            store->commit();
        }
    });
    int damaged = 0;
    std::string first;
    for (int look = 0; look < 60; ++look) {
        const StoreFault health = SqlitePrefStore::verify(path);
        if (!health.ok() && damaged++ == 0) first = health.message;
    }
    stop = true;
    game.join();
    EXPECT_EQ(damaged, 0) << first;
}

// A child that commits once more and dies without closing: the commit stays in the log.
void killedAfterACommit(const std::string& path) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto store = SqlitePrefStore::open(path, error);
        if (!store) _exit(3);
        store->setInt("lvl", 99);
        if (!store->commit()) _exit(4);
        // SIGKILL cannot be caught, so no destructor closes the connection and SQLite gets no
        // chance to fold the log into the file.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(StoreChecks, ALookAtAStoreNeverWritesToItOrItsFolder) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        std::int32_t lvl;  // what the look reads
    };
    const std::vector<Case> cases{
        {"closed cleanly", [](const std::string& p) { writeStore(p); }, 57},
        {"killed with a commit in its log",
         [](const std::string& p) { writeStore(p), killedAfterACommit(p); }, 99},
        {"a log without its index",
         [](const std::string& p) {
             writeStore(p);
             killedAfterACommit(p);
             // SQLite can rebuild the index from the log, but one left in the folder would show as
             // a new file in the snapshot.
             fs::remove(p + "-shm");
         },
         99},
        {"an empty file", [](const std::string& p) { writeFile(p, ""); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("look");
        const std::string path = folder.path + "/tenfold.db";
        c.make(path);
        const auto before = snapshot(folder.path);
        {
            // The block closes the look before the second snapshot, so anything written on closing
            // would count too.
            StoreFault fault;
            auto store = SqlitePrefStore::openForReading(path, fault);
            ASSERT_TRUE(store) << fault.message;
            EXPECT_TRUE(store->health().ok()) << store->health().message;
            // The 99 is in the log alone, so reading 57 there would mean the log was passed over.
            // An empty file has no rows, and lvl reads as 0.
            EXPECT_EQ(store->getInt("lvl"), c.lvl);
        }
        EXPECT_EQ(snapshot(folder.path), before);
    }
}

TEST(StoreChecks, ABackupIsAWholeCopyThatPassesItsCheckAndOpensForTheGame) {
    ScratchFolder folder("backup");
    const std::string path = folder.path + "/tenfold.db";
    writeStore(path);
    std::string error;
    auto store = SqlitePrefStore::open(path, error);
    ASSERT_TRUE(store) << error;
    store->setInt("lvl", 58);
    ASSERT_TRUE(store->commit());
    store->setInt("lvl", 59);  // not committed: not in the copy
    const std::string copy = folder.path + "/copy.db";
    ASSERT_TRUE(store->backupTo(copy, error)) << error;
    EXPECT_FALSE(fs::exists(copy + ".partial"));
    EXPECT_TRUE(SqlitePrefStore::verify(copy).ok()) << SqlitePrefStore::verify(copy).message;
    auto opened = SqlitePrefStore::open(copy, error);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(opened->getInt("lvl"), 58);
    // Changing lvl to 59 overwrote an entry and added none, so the counts agree although the
    // values differ.
    EXPECT_EQ(opened->size(), store->size());
}

}  // namespace
}  // namespace tenfold
