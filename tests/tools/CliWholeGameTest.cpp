// Whole games a misbehaving machine must not lose, through the driver: a full disk at the start
// refuses the start and touches nothing; a missing or empty store beside backups is recovered from
// them; `import` and `restore` wait for a running game to end, and so does a second game even when
// the lock file is deleted under the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "scenes/GameSession.h"
#include "support/ChildProcess.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testsupport::ChildOptions;
using testsupport::readFile;
using testsupport::runCli;
using testsupport::ScratchFolder;
using testsupport::writeFile;

const std::string kWholeGameScenario = TENFOLD_SOURCE_DIR "/examples/scenarios/reproduce-save.jsonl";

// A profile at level 57 with a backup of it, as the example scenario leaves it.
void playTo57(const std::string& profile) {
    const auto r = runCli({"--profile", profile, "--scene", "main", "run", kWholeGameScenario});
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

nlohmann::json wholeStateOf(const std::string& profile, std::string* err = nullptr) {
    const auto r = runCli({"--profile", profile, "--scene", "main", "--json", "state"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    if (err) *err = r.err;
    return nlohmann::json::parse(r.out, nullptr, false);
}

// Every file under the folder with its bytes.
std::map<std::string, std::string> filesOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files[e.path().string()] = readFile(e.path().string());
    return files;
}

TEST(CliWholeGame, AFullDiskAtTheStartRefusesTheStartAndTouchesNothing) {
    ScratchFolder profile("full-start");
    playTo57(profile.path);
    const auto before = filesOf(profile.path);

    ChildOptions full;
    full.fileSizeLimit = 1024;  // the index beside the store's log cannot grow: the first read fails
    const auto r = runCli({"--profile", profile.path, "--scene", "main", "--json", "state"}, full);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("the game cannot start"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the disk is full or a file-size limit is reached"), std::string::npos) << r.err;
    EXPECT_EQ(filesOf(profile.path), before);

    // With room again the game goes on where it was, with nothing to tell.
    std::string err;
    EXPECT_EQ(wholeStateOf(profile.path, &err)["fight"]["lvl"], 57);
    EXPECT_EQ(err.find("warning"), std::string::npos) << err;
}

TEST(CliWholeGame, AMissingOrEmptyStoreBesideBackupsIsRecoveredAndTold) {
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty" : "missing");
        ScratchFolder profile("missing");
        playTo57(profile.path);
        fs::remove(profile.path + "/tenfold.db");
        if (empty) writeFile(profile.path + "/tenfold.db", "");
        std::string err;
        const auto state = wholeStateOf(profile.path, &err);
        EXPECT_EQ(state["fight"]["lvl"], 57);
        EXPECT_EQ(state["store"]["recovered"]["reason"], "missing");
        EXPECT_NE(err.find(empty ? "is empty" : "is missing"), std::string::npos) << err;
        EXPECT_NE(err.find("starts from the backup"), std::string::npos) << err;
    }
    // A first start has no store and no backups: a new game, nothing told.
    ScratchFolder fresh("first");
    std::string err;
    EXPECT_EQ(wholeStateOf(fresh.path, &err)["store"]["recovered"], nullptr);
    EXPECT_EQ(err.find("warning"), std::string::npos) << err;
}

TEST(CliWholeGame, ImportAndRestoreWaitForARunningGameAndSoDoesASecondGame) {
    ScratchFolder profile("beside");
    playTo57(profile.path);
    const auto text = runCli({"--profile", profile.path, "export"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    writeFile(profile.path + "/save.txt", text.out);
    writeFile(profile.path + "/on.jsonl",
              "{\"wait\": 2}\n{\"set\": {\"fight\": {\"lvl\": 70, \"lvlMax\": 70}}}\n{\"wait\": 6}\n");
    ASSERT_EQ(
        runCli({"--profile", profile.path, "--scene", "main", "run", profile.path + "/on.jsonl"}).exitCode,
        0);

    SessionOptions o;
    o.contentDir = TENFOLD_SOURCE_DIR "/content";
    o.profileDir = profile.path;
    std::string error;
    auto game = GameSession::open(o, error);
    ASSERT_TRUE(game) << error;
    const auto import = runCli({"--profile", profile.path, "import", profile.path + "/save.txt"});
    const auto restore = runCli({"--profile", profile.path, "restore"});
    fs::remove(profile.path + "/tenfold.lock");
    const auto second = runCli({"--profile", profile.path, "--scene", "main", "state"});
    for (const auto* r : {&import, &restore, &second}) {
        EXPECT_EQ(r->exitCode, 2) << r->err;
        EXPECT_NE(r->err.find("is in use by another running game"), std::string::npos) << r->err;
    }
    game.reset();

    // The running game's progress is what the profile holds; once it ended, import works.
    EXPECT_EQ(wholeStateOf(profile.path)["fight"]["lvl"], 70);
    const auto later = runCli({"--profile", profile.path, "import", profile.path + "/save.txt"});
    EXPECT_EQ(later.exitCode, 0) << later.err;
    EXPECT_EQ(wholeStateOf(profile.path)["fight"]["lvl"], 57);
}

TEST(CliWholeGame, AWeekOfAutoplayLoadsWhole) {
    // The load's bounds are those of damaged data, far from play: a long-time player keeps it all.
    ScratchFolder profile("week");
    fs::copy_file(TENFOLD_SOURCE_DIR "/tests/fixtures/autoplay-7-days/tenfold.db",
                  profile.path + "/tenfold.db");
    std::string err;
    const auto state = wholeStateOf(profile.path, &err);
    EXPECT_EQ(err.find("warning"), std::string::npos) << err;
    EXPECT_GE(state["fight"]["lvlMax"].get<int>(), 139);
    EXPECT_EQ(state["heroes"][1]["lvlNow"], 647);
    EXPECT_EQ(state["simpleHeroes"], 144);
}

}  // namespace
}  // namespace tenfold
