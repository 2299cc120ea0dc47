// The driver and the store on disk: a run whose progress cannot be saved exits 3 with the reason
// and leaves it in the profile's log; a damaged store is told and recovered; `inspect` only reads
// and flags what the load would refuse; `restore` puts a backup in the store's place.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ChildProcess.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testsupport::ChildOptions;
using testsupport::readFile;
using testsupport::runCli;
using testsupport::ScratchFolder;
using testsupport::writeFile;

// Each test first plays this scenario to fill its empty profile; the gold of 35 and the level of
// 57 expected below come from that run.
const std::string kReproduceScenario = TENFOLD_SOURCE_DIR "/examples/scenarios/reproduce-save.jsonl";

// Reads the state through a new process, so it shows what the store on disk holds. Output that is
// not JSON gives a discarded value instead of an exception.
nlohmann::json stateOf(const std::string& profile) {
    const auto r = runCli({"--profile", profile, "--scene", "main", "--json", "state"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return nlohmann::json::parse(r.out, nullptr, false);
}

TEST(CliStore, ARunWhoseProgressCannotBeSavedExitsThreeWithTheReason) {
    ScratchFolder profile("unsaved");
    ASSERT_EQ(runCli({"--profile", profile.path, "--scene", "main", "run", kReproduceScenario}).exitCode, 0);
    const std::string scenario = profile.path + "/gold.jsonl";
    // The gold set here must not be found afterwards: the last check expects the 35 of the first,
    // unlimited run.
    writeFile(scenario, "{\"set\": {\"purse\": {\"gold\": \"999999\"}}}\n{\"wait\": 30}\n");

    ChildOptions limited;
    limited.fileSizeLimit = 36 * 1024;  // the log of the next commit does not fit
    const auto r = runCli({"--profile", profile.path, "--scene", "main", "run", scenario}, limited);
    // Writing past a file-size limit raises SIGXFSZ, which by default kills the process. The
    // driver has to get past that and exit by itself with 3.
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("progress could not be saved"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the disk is full or a file-size limit is reached"), std::string::npos) << r.err;
    EXPECT_NE(readFile(profile.path + "/tenfold.log").find("cannot be saved"), std::string::npos);
    // The store kept the last save that reached it, whole.
    EXPECT_EQ(stateOf(profile.path)["purse"]["gold"], "35");
}

TEST(CliStore, ADamagedStoreIsToldAndTheGameGoesOnFromItsBackup) {
    ScratchFolder profile("damaged");
    ASSERT_EQ(runCli({"--profile", profile.path, "--scene", "main", "run", kReproduceScenario}).exitCode, 0);
    const std::string store = profile.path + "/tenfold.db";
    // An SQLite file is a whole number of pages of at least 512 bytes. As 3376 is no multiple of
    // 512, the cut leaves a broken page at the end.
    fs::resize_file(store, fs::file_size(store) - 3376);

    const auto r = runCli({"--profile", profile.path, "--scene", "main", "--json", "state"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("is damaged"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("starts from the backup"), std::string::npos) << r.err;
    const auto state = nlohmann::json::parse(r.out, nullptr, false);
    // The truncated store cannot be the source of this level; it shows that the backup was loaded,
    // not a new game.
    EXPECT_EQ(state["fight"]["lvl"], 57);
    EXPECT_EQ(state["store"]["recovered"]["reason"], "damaged");
}

TEST(CliStore, InspectOnlyReadsAndFlagsWhatTheLoadWouldRefuse) {
    ScratchFolder profile("inspect");
    ASSERT_EQ(runCli({"--profile", profile.path, "--scene", "main", "run", kReproduceScenario}).exitCode, 0);
    const std::string store = profile.path + "/tenfold.db";
    // Another program writes a text that is not UTF-8 and a row of the wrong kind; the player's
    // account key is there too and is never shown.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    // These writes go past the game, so its checksum no longer fits the rows. lvlNow3 is spoiled
    // in both tables, yet it must be reported as one dropped key.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO entries VALUES ('note', 2, CAST(X'FF41FE' AS TEXT));"
                           "INSERT OR REPLACE INTO entries VALUES ('GameServicesKey', 2, 'key-4f1a9c');"
                           "UPDATE entries SET value = 'ten' WHERE key = 'lvlNow3';"
                           "UPDATE often SET value = 'ten' WHERE key = 'lvlNow3'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closing the last connection folds any write-ahead log into the main file. The bytes read
    // next are therefore the whole store, and a -wal file found at the end would come from
    // inspect.
    sqlite3_close(db);
    const std::string before = readFile(store);

    const auto words = runCli({"--profile", profile.path, "inspect"});
    ASSERT_EQ(words.exitCode, 0) << words.err;
    EXPECT_NE(words.out.find("lvlNow3"), std::string::npos);
    // The account key must stay out of the plain report and, further down, out of the JSON one.
    EXPECT_EQ(words.out.find("key-4f1a9c"), std::string::npos);
    const auto r = runCli({"--profile", profile.path, "--json", "inspect"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto d = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(d.is_discarded()) << r.out.substr(0, 200);
    EXPECT_EQ(r.out.find("key-4f1a9c"), std::string::npos);
    EXPECT_NE(d["health"].get<std::string>().find("do not match the checksum"), std::string::npos);
    ASSERT_EQ(d["dropped"].size(), 1u);
    EXPECT_EQ(d["dropped"][0]["key"], "lvlNow3");
    // Only the note counts as another entry; the row with the account key must not be listed
    // beside it.
    ASSERT_EQ(d["other"].size(), 1u);
    // Each byte that is not UTF-8 becomes U+FFFD, so FF 41 FE reads as that sign, A, and the sign
    // again. The literal is split because A is a hex digit and would join the escape before it.
    EXPECT_EQ(d["other"][0]["value"],
              "\xEF\xBF\xBD"
              "A\xEF\xBF\xBD");
    EXPECT_EQ(d["backups"].size(), 1u);
    EXPECT_EQ(readFile(store), before);
    EXPECT_FALSE(fs::exists(store + "-wal"));
}

TEST(CliStore, RestorePutsTheNewestGoodBackupInPlaceAndKeepsTheStoreItReplaces) {
    ScratchFolder profile("restore");
    ASSERT_EQ(runCli({"--profile", profile.path, "--scene", "main", "run", kReproduceScenario}).exitCode, 0);
    const std::string scenario = profile.path + "/on.jsonl";
    // Moves the level from 57 to 70, so that the two backups can be told apart by it.
    writeFile(scenario,
              "{\"wait\": 2}\n{\"set\": {\"fight\": {\"lvl\": 70, \"lvlMax\": 70}}}\n{\"wait\": 6}\n");
    ASSERT_EQ(runCli({"--profile", profile.path, "--scene", "main", "run", scenario}).exitCode, 0);
    const auto listed = nlohmann::json::parse(runCli({"--profile", profile.path, "--json", "inspect"}).out);
    // Must hold before the next line takes index 1, which is not checked on a const array.
    ASSERT_EQ(listed["backups"].size(), 2u);
    const std::string older = listed["backups"][1]["name"];

    const auto r = runCli({"--profile", profile.path, "--json", "restore", "--backup", older});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto done = nlohmann::json::parse(r.out);
    EXPECT_EQ(done["restored"], older);
    EXPECT_TRUE(fs::exists(done["keptAs"].get<std::string>()));
    // Level 57 and not 70 proves that the backup named on the command line was used.
    EXPECT_EQ(stateOf(profile.path)["fight"]["lvl"], 57);

    // The name holds a real line break; the message must show it as a backslash and n, inside
    // quotes.
    const auto missing = runCli({"--profile", profile.path, "restore", "--backup", "tenfold-9.db\nx"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("'tenfold-9.db\\nx'"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace tenfold
