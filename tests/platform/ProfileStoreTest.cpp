// A profile's store and its backups: a damaged store is put aside with its log under a dated name
// and the newest backup that passes its check takes its place; without one a new game starts; a
// file of another program is refused and left alone; five backups stay; going back to a backup
// keeps the store it replaces.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <string>

#include "platform/ProfileStore.h"
#include "support/ChildProcess.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::ScratchFolder;
using testsupport::writeFile;

// Gives a test its own folder with a profile in it. play() builds up a history of stores and
// backups, and the tests then harm the files and open the store again.
class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // No data home and no home folder are passed, so the result depends on the scratch folder
        // alone.
        auto opened = Profile::open(folder_.path, nullptr, nullptr, error);
        ASSERT_TRUE(opened) << error;
        profile_.emplace(*opened);
    }

    // Fixed moments instead of the clock make file names predictable: at(30) is 20:30:00 and ends
    // up in the name of a store put aside.
    DateTime at(int minute) const { return DateTime::fromCivilOrZero(2026, 12, 23, 20, minute); }

    // Opens the store, gives lvl the value, commits, and when asked takes a backup.
    void play(int lvl, bool backUp, int minute = 0) {
        ProfileStore ps(*profile_);
        StoreRecovery recovery;
        StoreFault fault;
        auto store = ps.open(at(minute), recovery, fault);
        // A failed ASSERT only leaves play(), not the test that called it.
        ASSERT_TRUE(store) << fault.message;
        // 300 values of 23 characters are at least 6900 bytes, so the file is well over the 3000
        // that damageStore() cuts off.
        for (int i = 0; i < 300; ++i)
            store->setString("filler" + std::to_string(i), "some text to fill pages");
        store->setInt("lvl", lvl);
        ASSERT_TRUE(store->commit());
        std::string error;
        if (backUp) {
            ASSERT_TRUE(ps.backups().take(*store, at(minute), error)) << error;
        }
    }

    std::string storePath() const { return profile_->storePath(); }
    // Cuts the tail and keeps the header, so the file still shows whose it is and must be judged
    // damaged, not foreign. The store has to be closed, as it is once play() returns.
    void damageStore() { fs::resize_file(storePath(), fs::file_size(storePath()) - 3000); }

    ScratchFolder folder_{"profile"};
    std::optional<Profile> profile_;
};

TEST_F(ProfileStoreTest, ADamagedStoreIsPutAsideAndTheNewestGoodBackupTakesItsPlace) {
    play(5, true, 1);
    play(7, true, 2);
    play(9, false);
    // The newest backup rotted on disk; the one before it is whole.
    const auto backups = ProfileStore(*profile_).backups().list(false);
    // The list is newest first: backups[0] holds lvl 7 and backups[1] holds lvl 5. The 9 was never
    // backed up.
    ASSERT_EQ(backups.size(), 2u);
    std::string rotten = readFile(backups[0].path);
    // Turns the 'l' (0x6c) into '9' (0x39) and leaves the file's length as it was, so a look at
    // the size would not notice.
    rotten[rotten.rfind("lvl")] ^= 0x55;  // a byte of a row
    writeFile(backups[0].path, rotten);
    damageStore();
    const std::string damagedBytes = readFile(storePath());

    ProfileStore ps(*profile_);
    StoreRecovery recovery;
    StoreFault fault;
    auto store = ps.open(at(30), recovery, fault);
    ASSERT_TRUE(store) << fault.message;
    // The 9 is lost with the damaged store and the 7 with the rotten backup, which leaves 5.
    EXPECT_EQ(store->getInt("lvl"), 5);
    ASSERT_TRUE(recovery.happened);
    EXPECT_FALSE(recovery.chosenByPlayer);
    EXPECT_EQ(recovery.fault.problem, StoreProblem::Damaged);
    ASSERT_TRUE(recovery.restored);
    EXPECT_EQ(recovery.restored->sequence, backups[1].sequence);
    EXPECT_EQ(recovery.keptAs, storePath() + ".damaged-2026-12-23-20-30-00");
    // The file is put aside byte for byte as it was found, with no attempt to mend it first.
    EXPECT_EQ(readFile(recovery.keptAs), damagedBytes);
    EXPECT_NE(describeRecovery(recovery).find(recovery.restored->path), std::string::npos);
}

TEST_F(ProfileStoreTest, TheLogOfADamagedStoreGoesAsideWithIt) {
    play(5, true);
    play(9, false);
    // A log left beside the file must not be replayed into the backup that replaces it.
    writeFile(storePath() + "-wal", "a log that belongs to the damaged file");
    damageStore();
    ProfileStore ps(*profile_);
    StoreRecovery recovery;
    StoreFault fault;
    auto store = ps.open(at(30), recovery, fault);
    ASSERT_TRUE(store) << fault.message;
    EXPECT_EQ(store->getInt("lvl"), 5);
    // SQLite finds a log by adding "-wal" to the database's name. Renamed together, the two still
    // belong to each other, and the backup at the old name has no log beside it.
    EXPECT_EQ(readFile(recovery.keptAs + "-wal"), "a log that belongs to the damaged file");
}

TEST_F(ProfileStoreTest, WithoutAGoodBackupANewGameStartsAndTheDamagedFileIsKept) {
    play(9, false);
    damageStore();
    ProfileStore ps(*profile_);
    StoreRecovery recovery;
    StoreFault fault;
    auto store = ps.open(at(30), recovery, fault);
    ASSERT_TRUE(store) << fault.message;
    // Even the filler keys are gone: nothing is salvaged from the damaged file.
    EXPECT_EQ(store->size(), 0u);
    EXPECT_TRUE(recovery.happened);
    EXPECT_FALSE(recovery.restored);
    EXPECT_TRUE(fs::exists(recovery.keptAs));
    EXPECT_NE(describeRecovery(recovery).find("a new game starts"), std::string::npos);
}

TEST_F(ProfileStoreTest, StoresOfOtherProgramsAndNewerGamesAreRefusedAndLeftWhereTheyAre) {
    // A good backup is at hand, so the refusals below do not come from having nothing to restore.
    play(5, true);
    const std::pair<const char*, StoreProblem> cases[] = {
        {"CREATE TABLE users (name TEXT); INSERT INTO users VALUES ('ann')", StoreProblem::Foreign},
        {"PRAGMA application_id = 1413893188; CREATE TABLE meta (name, value); INSERT INTO meta VALUES "
         "('format', 3)",
         StoreProblem::Newer},
    };
    for (const auto& [statements, problem] : cases) {
        SCOPED_TRACE(statements);
        fs::remove(storePath());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(storePath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the bytes are read, so that all of its writes are in the file that is
        // compared.
        sqlite3_close(db);
        const std::string before = readFile(storePath());
        ProfileStore ps(*profile_);
        StoreRecovery recovery;
        StoreFault fault;
        EXPECT_FALSE(ps.open(at(1), recovery, fault));
        EXPECT_EQ(fault.problem, problem) << fault.message;
        EXPECT_FALSE(recovery.happened);
        // Opening has to judge the file before writing anything to it, even a table or a setting
        // of its own.
        EXPECT_EQ(readFile(storePath()), before);
    }
}

TEST_F(ProfileStoreTest, AMissingOrEmptyStoreBesideBackupsIsRecoveredFromTheNewestGoodOne) {
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "an empty store file" : "no store file");
        // Starts the numbering again, so the newest backup has sequence 2 in both rounds.
        fs::remove_all(folder_.path + "/backups");
        play(5, true, 1);
        play(7, true, 2);
        fs::remove(storePath());
        // SQLite takes a file of no bytes for a new database. Without a check for it the player
        // would start from nothing while good backups lie beside it.
        if (empty) writeFile(storePath(), "");
        ProfileStore ps(*profile_);
        StoreRecovery recovery;
        StoreFault fault;
        auto store = ps.open(at(30), recovery, fault);
        ASSERT_TRUE(store) << fault.message;
        EXPECT_EQ(store->getInt("lvl"), 7);
        ASSERT_TRUE(recovery.happened);
        EXPECT_EQ(recovery.fault.problem, StoreProblem::Missing);
        EXPECT_NE(recovery.fault.message.find(empty ? "is empty" : "is missing"), std::string::npos);
        ASSERT_TRUE(recovery.restored);
        EXPECT_EQ(recovery.restored->sequence, 2u);
        // There was nothing worth putting aside, and the empty file is not kept either.
        EXPECT_TRUE(recovery.keptAs.empty());
        EXPECT_NE(describeRecovery(recovery).find("starts from the backup"), std::string::npos);
    }
}

TEST_F(ProfileStoreTest, AFirstStartHasNeitherStoreNorBackupsAndTellsNothing) {
    ProfileStore ps(*profile_);
    StoreRecovery recovery;
    StoreFault fault;
    auto store = ps.open(at(1), recovery, fault);
    ASSERT_TRUE(store) << fault.message;
    // A missing store counts as a loss only when there are backups beside it.
    EXPECT_FALSE(recovery.happened);
    EXPECT_EQ(store->size(), 0u);
}

// In a child under a file-size limit the backup's copy does not fit: exits with the kind of fault.
[[noreturn]] void openUnderLimit(const Profile& profile, rlim_t limit) {
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // fails with an error that the store can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit l{limit, limit};
    // The limit holds for the whole process, and a lowered hard limit cannot be raised again
    // without privileges, so this runs only in a child.
    setrlimit(RLIMIT_FSIZE, &l);
    ProfileStore ps(profile);
    StoreRecovery recovery;
    StoreFault fault;
    auto store = ps.open(DateTime::fromCivilOrZero(2026, 12, 23, 21, 0), recovery, fault);
    // Leaves at once, without going back into the test or running exit handlers inherited from the
    // parent. 100 marks a store that opened against expectation.
    _exit(store ? 100 : static_cast<int>(fault.problem));
}

TEST_F(ProfileStoreTest, ADamagedStoreStaysInPlaceUntilItsReplacementIsWholeOnDisk) {
    play(5, true, 1);
    play(9, false);
    damageStore();
    const std::string damagedBytes = readFile(storePath());
    const auto backup = ProfileStore(*profile_).backups().list(false).front();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // With room for only half the backup, its copy breaks off midway. The child does not return
    // from this call.
    if (child == 0) openUnderLimit(*profile_, backup.bytes / 2);
    int status = 0;
    waitpid(child, &status, 0);
    // Tells a reported fault from death by a signal, where there would be no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(StoreProblem::DiskFull));
    EXPECT_EQ(readFile(storePath()), damagedBytes);
    // The damaged store may move only after the copy is complete. Moved earlier, a failed copy
    // would leave the profile with no store in its place.
    for (const auto& entry : fs::directory_iterator(folder_.path))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();

    // With room again the start recovers as usual.
    ProfileStore ps(*profile_);
    StoreRecovery recovery;
    StoreFault fault;
    auto store = ps.open(at(40), recovery, fault);
    ASSERT_TRUE(store) << fault.message;
    EXPECT_EQ(store->getInt("lvl"), 5);
    EXPECT_EQ(readFile(recovery.keptAs), damagedBytes);
}

TEST_F(ProfileStoreTest, TheNewestFiveBackupsStayInTheOrderTheyWereTaken) {
    for (int i = 1; i <= 7; ++i) play(i, true, i);
    const auto backups = ProfileStore(*profile_).backups().list(true);
    ASSERT_EQ(backups.size(), StoreBackups::kKept);
    for (std::size_t i = 0; i < backups.size(); ++i) {
        // Seven are taken and five stay, so i = 0 gives sequence 7 and i = 4 gives 3; numbers 1
        // and 2 are gone. The minutes follow the same count.
        EXPECT_EQ(backups[i].sequence, 7 - i);
        EXPECT_TRUE(backups[i].check.ok()) << backups[i].check.message;
        ASSERT_TRUE(backups[i].moment);
        EXPECT_EQ(*backups[i].moment, at(static_cast<int>(7 - i)));
    }
    // Files that are not backups are left alone and not listed.
    writeFile(ProfileStore(*profile_).backups().folder() + "/notes.txt", "mine");
    EXPECT_EQ(ProfileStore(*profile_).backups().list(false).size(), StoreBackups::kKept);
}

TEST_F(ProfileStoreTest, GoingBackToABackupKeepsTheStoreItReplaces) {
    play(5, true, 1);
    play(9, false);
    const std::string current = readFile(storePath());
    ProfileStore ps(*profile_);
    const auto backup = ps.backups().list(true).front();
    StoreRecovery recovery;
    std::string error;
    // Called while no store is open, since the file is replaced underneath.
    ASSERT_TRUE(ps.restore(backup, at(40), recovery, error)) << error;
    EXPECT_TRUE(recovery.chosenByPlayer);
    // The store with lvl 9 was whole, yet it is kept too, so the player can undo the choice.
    EXPECT_EQ(readFile(recovery.keptAs), current);
    StoreFault fault;
    auto store = ps.open(at(41), recovery, fault);
    ASSERT_TRUE(store) << fault.message;
    EXPECT_EQ(store->getInt("lvl"), 5);

    // A backup that fails its check is not put in place.
    std::string rotten = readFile(backup.path);
    // The entry in backup was listed while the file was still whole, so restore() has to check the
    // file again and not rely on that earlier result.
    rotten.resize(rotten.size() / 2);
    writeFile(backup.path, rotten);
    // Closes the store so that the comparison sees a file at rest and the refused restore has no
    // open connection beside it.
    store.reset();
    const std::string before = readFile(storePath());
    EXPECT_FALSE(ps.restore(backup, at(42), recovery, error));
    EXPECT_EQ(readFile(storePath()), before);
}

}  // namespace
}  // namespace tenfold
