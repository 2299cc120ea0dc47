// A machine that misbehaves around a healthy game, over many trials: starts under every file-size
// limit from none to more than the store needs, and imports and restores tried while a game plays.
// No trial may lose the game. scripts/soak runs a hundred times as many and reports the figures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "devtools/ScenarioRunner.h"
#include "scenes/GameSession.h"
#include "support/ChildProcess.h"
#include "support/Soak.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testsupport::ChildOptions;
using testsupport::runCli;
using testsupport::ScratchFolder;

const std::string kScenario = TENFOLD_SOURCE_DIR "/examples/scenarios/reproduce-save.jsonl";

// Asks a separate CLI process for the fight level stored in the profile. Parsing runs with
// exceptions off, so broken output gives a discarded value instead of a throw; that or a non-zero
// exit code returns -1, which neither test accepts as a level.
int levelOf(const std::string& profile) {
    const auto r = runCli({"--profile", profile, "--scene", "main", "--json", "state"});
    const auto state = nlohmann::json::parse(r.out, nullptr, false);
    return r.exitCode == 0 && !state.is_discarded() ? state["fight"]["lvl"].get<int>() : -1;
}

TEST(HostileMachine, AFullDiskAtTheStartNeverLosesTheGame) {
    const int trials = 8 * testsupport::soakScale();
    // The fixed seed repeats the same sequence of limits on each run, so a failing trial can be
    // reproduced.
    std::mt19937 random(20261223u);
    int refused = 0, started = 0, lost = 0;
    for (int t = 0; t < trials; ++t) {
        ScratchFolder profile("full-start");
        ASSERT_EQ(runCli({"--profile", profile.path, "--scene", "main", "run", kScenario}).exitCode, 0);
        // From no room at all to more than the store and its log take.
        ChildOptions full;
        // Both ends are included: 0 to 49152 bytes.
        full.fileSizeLimit = std::uniform_int_distribution<long>(0, 48 * 1024)(random);
        const auto r = runCli({"--profile", profile.path, "--scene", "main", "state"}, full);
        // Refusing to start is an accepted outcome, but the child has to exit by itself; being
        // killed by a signal fails the trial.
        EXPECT_EQ(r.signal, 0) << "limit " << full.fileSizeLimit;
        (r.exitCode == 0 ? started : refused) += 1;
        // The scenario leaves the game at level 57. This second start is not given the limit, so
        // it shows what the limited one left in the profile.
        if (levelOf(profile.path) != 57) {
            ++lost;
            ADD_FAILURE() << "limit " << full.fileSizeLimit << " lost the game: " << r.err;
        }
    }
    std::printf(
        "full disk at the start: %d starts, %d refused or unsaved (exit 3), %d started, %d games lost\n",
        trials, refused, started, lost);
}

TEST(HostileMachine, AnImportOrARestoreBesideARunningGameNeverReplacesIt) {
    const int trials = 3 * testsupport::soakScale();
    int refused = 0, kept = 0;
    for (int t = 0; t < trials; ++t) {
        ScratchFolder profile("beside");
        ASSERT_EQ(runCli({"--profile", profile.path, "--scene", "main", "run", kScenario}).exitCode, 0);
        // Exported before the game opens, so the text holds the scenario's level and not the one
        // set below.
        const auto text = runCli({"--profile", profile.path, "export"});
        ASSERT_EQ(text.exitCode, 0) << text.err;
        testsupport::writeFile(profile.path + "/save.txt", text.out);

        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        o.profileDir = profile.path;
        std::string error;
        auto game = GameSession::open(o, error);
        ASSERT_TRUE(game) << error;
        devtools::ScenarioRunner runner(*game);
        runner.output = [](const std::string&) {};
        // Runs from 70 to 119 and wraps: trial 0 gives 70, trial 49 gives 119, trial 50 gives 70
        // again. It never equals the scenario's 57, so a replaced game shows in the final check.
        const int level = 70 + t % 50;
        // The 6 s after the level is set outlast the five-second save interval.
        std::istringstream play("{\"wait\": 2}\n{\"set\": {\"fight\": {\"lvl\": " + std::to_string(level) +
                                ", \"lvlMax\": " + std::to_string(level) + "}}}\n{\"wait\": 6}\n");
        ASSERT_TRUE(runner.runStream(play, error)) << error;
        // Even trials import, odd ones restore.
        const auto r = t % 2 ? runCli({"--profile", profile.path, "restore"})
                             : runCli({"--profile", profile.path, "import", profile.path + "/save.txt"});
        // Counts only exit code 2 together with this message, so a command that fails for another
        // reason makes the total below fall short.
        refused += r.exitCode == 2 && r.err.find("in use by another running game") != std::string::npos;
        std::istringstream more("{\"wait\": 6}\n");
        ASSERT_TRUE(runner.runStream(more, error)) << error;
        // The session has to end before levelOf opens the same profile from another process.
        game.reset();  // quits as a player does
        if (levelOf(profile.path) == level)
            ++kept;
        else
            ADD_FAILURE() << "trial " << t << ": the running game's progress was replaced";
    }
    EXPECT_EQ(refused, trials);
    std::printf("import or restore beside a running game: %d trials, %d refused, %d games kept\n", trials,
                refused, kept);
}

}  // namespace
}  // namespace tenfold
