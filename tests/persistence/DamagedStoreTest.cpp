// Thousands of damaged copies of a player's store, seeded: bytes flipped, the file cut short, a page
// zeroed, the write-ahead log flipped, cut, lost or swapped for a stale one, values garbled by
// another program, the backup damaged too. The game starts on each. It never crashes or hangs,
// and never resets silently: every start either reads one whole save the game wrote (the same,
// or after a lost log an earlier one), or says it set the file aside and starts from the backup,
// or from a new game when the backup is damaged as well, or refuses with a reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/ProfileStore.h"
#include "support/BuildKind.h"
#include "support/CatalogValues.h"
#include "support/ChildProcess.h"
#include "support/GameFixture.h"
#include "support/Soak.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testsupport::GameSetup;
using testsupport::GameWorld;
using testsupport::readFile;
using testsupport::writeFile;

// Every key holds the save number n (dates n seconds after a fixed moment).
void writeNumberedState(GameWorld& g, std::int32_t n) {
    if (auto* clock = g.rt.manualDeviceClock())
        clock->set(testsupport::defaultLocalStart() + TimeSpan::seconds(n));
    testsupport::forEachStoredKey(g.rt.statics<SaveCatalog>(), [n](const SaveSection&, const SaveKey& key) {
        key.set(testsupport::numberedValue(key, n));
    });
}

constexpr std::int32_t kBackedUp = 100;  // the save in the backup
constexpr std::int32_t kClosed = 101;    // the save of a store closed cleanly
constexpr std::int32_t kStale = 103;     // the last save of the stale log
constexpr std::int32_t kKilled = 105;    // the last save of a process killed with its log

// The stores every case starts from, made once: a profile closed cleanly, one killed with saves
// in its log, the stale log of an earlier moment, and what each save number reads as.
struct Originals {
    fs::path folder;
    std::string clean, killed;  // profile folders
    std::string staleLog;
    mutable GameWorld probe;
    std::map<std::int32_t, std::vector<std::pair<const SaveKey*, SaveValue>>> expected;

    Originals() {
        // A folder in memory when there is one: thousands of copies, no disk.
        const fs::path shm = "/dev/shm";
        std::string pattern =
            ((fs::is_directory(shm) ? shm : fs::temp_directory_path()) / "tenfold-damaged-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder = pattern;
        clean = (folder / "clean").string();
        killed = (folder / "killed").string();
        staleLog = (folder / "stale-wal").string();
        fs::create_directories(clean);
        {
            std::string error;
            auto store = SqlitePrefStore::open(clean + "/tenfold.db", error);
            SqlitePrefStore* onDisk = store.get();
            GameSetup setup;
            setup.store = std::move(store);
            GameWorld g(std::move(setup));
            g.rt.runFor(2.0, 10);
            for (std::int32_t n : {kBackedUp, kClosed}) {
                writeNumberedState(g, n);
                g.save->SaveGame();
                g.rt.frame(0.1);
                if (n == kBackedUp)
                    StoreBackups(clean + "/backups").take(*onDisk, testsupport::defaultLocalStart(), error);
            }
        }
        fs::copy(clean, killed, fs::copy_options::recursive);
        const pid_t child = fork();
        if (child == 0) {
            std::string error;
            auto store = SqlitePrefStore::open(killed + "/tenfold.db", error);
            GameSetup setup;
            setup.store = std::move(store);
            GameWorld g(std::move(setup));
            // No start-up first: its own save would come between 101 and 102 in the log.
            for (std::int32_t n = kClosed + 1; n <= kKilled; ++n) {
                writeNumberedState(g, n);
                g.save->SaveGame();
                g.rt.frame(0.1);
                if (n == kStale) fs::copy_file(killed + "/tenfold.db-wal", staleLog);
            }
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        for (std::int32_t n = kBackedUp; n <= kKilled; ++n) {
            writeNumberedState(probe, n);
            testsupport::forEachStoredKey(
                probe.rt.statics<SaveCatalog>(),
                [&](const SaveSection&, const SaveKey& key) { expected[n].emplace_back(&key, key.get()); });
        }
    }
    ~Originals() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The save number the store holds whole, or -1 when its keys are not all from one save.
    std::int32_t wholeSave(const PrefStore& store) const {
        const GuardSettings& guard = probe.rt.statics<GuardSettings>();
        for (const auto& [n, keys] : expected) {
            bool all = true;
            for (const auto& [key, value] : keys) {
                const SaveRead r = key->read(store, guard);
                if (r.status != SaveRead::Status::Ok || !(r.value == value)) {
                    all = false;
                    break;
                }
            }
            if (all) return n;
        }
        return -1;
    }
};

const Originals& originals() {
    static const Originals kOriginals;
    return kOriginals;
}

enum class Harm {
    FlipFile,
    CutFile,
    ZeroPage,
    GarbleValue,
    FlipLog,
    CutLog,
    LoseLog,
    StaleLog,
    BackupToo,
    Count
};

struct Case {
    Harm harm;
    bool withLog;  // the killed profile, its log holding the newest saves
};

// Copies the profile and harms it as the seed says.
void harm(const std::string& from, const std::string& to, const Case& c, std::mt19937& rnd) {
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::copy(from, to, fs::copy_options::recursive);
    const std::string db = to + "/tenfold.db", wal = db + "-wal";
    fs::remove(db + "-shm", ec);  // no other process has it open
    auto flip = [&](const std::string& path, int times) {
        std::string bytes = readFile(path);
        if (bytes.empty()) return;
        for (int i = 0; i < times; ++i)
            bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(rnd)] ^=
                static_cast<char>(1 << std::uniform_int_distribution<int>(0, 7)(rnd));
        writeFile(path, bytes);
    };
    auto cut = [&](const std::string& path) {
        fs::resize_file(path, std::uniform_int_distribution<std::uintmax_t>(0, fs::file_size(path) - 1)(rnd));
    };
    const int times = std::uniform_int_distribution<int>(1, 8)(rnd);
    switch (c.harm) {
        case Harm::FlipFile:
            flip(db, times);
            break;
        case Harm::CutFile:
            cut(db);
            break;
        case Harm::ZeroPage: {
            std::string bytes = readFile(db);
            const std::size_t pages = bytes.size() / 4096;
            const std::size_t page = std::uniform_int_distribution<std::size_t>(0, pages - 1)(rnd);
            std::fill(bytes.begin() + static_cast<long>(page * 4096),
                      bytes.begin() + static_cast<long>(page * 4096 + 4096), '\0');
            writeFile(db, bytes);
            break;
        }
        case Harm::GarbleValue: {
            // Another program writes garbage into a row: a random value of a random kind.
            sqlite3* raw = nullptr;
            sqlite3_open(db.c_str(), &raw);
            const std::string garbage = std::to_string(rnd());
            const std::string update = "UPDATE entries SET value = '" + garbage +
                                       "' WHERE key = (SELECT key FROM entries ORDER BY key LIMIT 1 OFFSET " +
                                       std::to_string(rnd() % 300) + ")";
            sqlite3_exec(raw, update.c_str(), nullptr, nullptr, nullptr);
            sqlite3_close(raw);
            break;
        }
        case Harm::FlipLog:
            flip(wal, times);
            break;
        case Harm::CutLog:
            cut(wal);
            break;
        case Harm::LoseLog:
            fs::remove(wal);
            break;
        case Harm::StaleLog:
            fs::copy_file(originals().staleLog, wal, fs::copy_options::overwrite_existing);
            break;
        case Harm::BackupToo:
            flip(db, times);
            for (const auto& b : fs::directory_iterator(to + "/backups")) cut(b.path().string());
            break;
        case Harm::Count:
            break;
    }
}

void startOnDamagedCopies(int shard, int count) {
    const Originals& o = originals();
    ASSERT_FALSE(o.folder.empty());
    const std::string profile = (o.folder / ("case-" + std::to_string(shard))).string();
    std::map<std::string, int> outcomes;
    for (int i = 0; i < count; ++i) {
        const unsigned seed = static_cast<unsigned>(shard * 1000003 + i);
        std::mt19937 rnd(seed);
        const int kinds = static_cast<int>(Harm::Count);
        Case c{static_cast<Harm>(i % kinds), false};
        c.withLog = c.harm >= Harm::FlipLog && c.harm <= Harm::StaleLog ? true : rnd() % 2 == 0;
        harm(c.withLog ? o.killed : o.clean, profile, c, rnd);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", harm " + std::to_string(static_cast<int>(c.harm)));

        std::string error;
        auto folder = Profile::open(profile, nullptr, nullptr, error);
        ASSERT_TRUE(folder) << error;
        ProfileStore ps(*folder);
        StoreRecovery recovery;
        StoreFault fault;
        auto store = ps.open(testsupport::defaultLocalStart(), recovery, fault);
        if (!store) {
            // Refused as it lies, with a reason (a header now saying "a newer game", say).
            EXPECT_FALSE(fault.message.empty());
            EXPECT_NE(fault.problem, StoreProblem::Damaged) << fault.message;
            ++outcomes["refused: " + std::string(problemName(fault.problem))];
            continue;
        }
        const std::int32_t n = o.wholeSave(*store);
        const std::int32_t newest = c.withLog ? kKilled : kClosed;
        if (recovery.happened) {
            EXPECT_FALSE(recovery.fault.message.empty());
            EXPECT_TRUE(fs::exists(recovery.keptAs));
            if (recovery.restored) {
                EXPECT_EQ(n, kBackedUp);
                ++outcomes["told, from the backup"];
            } else {
                EXPECT_EQ(c.harm, Harm::BackupToo);
                EXPECT_EQ(store->size(), 0u);
                ++outcomes["told, a new game"];
            }
        } else if (n == newest) {
            ++outcomes["the same save"];
        } else {
            // Only a lost or damaged log may take the newest saves, and only whole ones.
            EXPECT_TRUE(c.withLog) << "read save " << n;
            EXPECT_GE(n, kClosed) << "not one whole save the game wrote: a silent reset or a mix";
            EXPECT_LT(n, newest);
            ++outcomes["an earlier whole save"];
        }
        // The game starts on what it opened, and plays its first seconds.
        GameSetup setup;
        setup.store = std::move(store);
        setup.localStart = testsupport::defaultLocalStart() + TimeSpan::seconds(200);
        GameWorld g(std::move(setup));
        g.rt.runFor(2.0, 10);
        EXPECT_TRUE(g.save->hasLoaded);
        if (::testing::Test::HasFailure()) return;
    }
    std::string summary;
    for (const auto& [what, times] : outcomes) summary += "  " + what + ": " + std::to_string(times) + "\n";
    std::printf("%d damaged stores:\n%s", count, summary.c_str());
}

// Four shards, run side by side by the test command.
constexpr int kPerShard = testsupport::casesForThisBuild(600, 100);

TEST(DamagedStore, Shard0) {
    startOnDamagedCopies(0, kPerShard * testsupport::soakScale());
}
TEST(DamagedStore, Shard1) {
    startOnDamagedCopies(1, kPerShard * testsupport::soakScale());
}
TEST(DamagedStore, Shard2) {
    startOnDamagedCopies(2, kPerShard * testsupport::soakScale());
}
TEST(DamagedStore, Shard3) {
    startOnDamagedCopies(3, kPerShard * testsupport::soakScale());
}

}  // namespace
}  // namespace tenfold
