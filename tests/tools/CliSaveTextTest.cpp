// `export` and `import FILE`: a profile's save carried as one line into a fresh profile is the
// same game there, the game it replaced is kept as a backup, and a refused text exits 1 with the
// reason and leaves the profile as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ChildProcess.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::runCli;
using testsupport::ScratchFolder;
using testsupport::writeFile;

// Drives the command-line program as a child process on scratch profile folders to check that a
// save survives being carried as text. Both tests first play the same scenario into a profile so
// that there is a game to export. One then compares the fresh profile with the source, and the
// other feeds in altered texts and compares the database bytes and the backup count with values
// taken beforehand.
const std::string kScenario = TENFOLD_SOURCE_DIR "/examples/scenarios/reproduce-save.jsonl";

TEST(CliSaveText, AnExportImportedIntoAFreshProfileIsTheSameSave) {
    ScratchFolder from("export-from"), into("import-into");
    ASSERT_EQ(runCli({"--profile", from.path, "--scene", "main", "run", kScenario}).exitCode, 0);
    const auto exported = runCli({"--profile", from.path, "export"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    ASSERT_EQ(exported.out.rfind("TENFOLD-SAVE:1:", 0), 0u);
    // The only newline is the last character; a second line would put the first newline earlier.
    ASSERT_EQ(exported.out.find('\n'), exported.out.size() - 1) << "one line";
    const std::string file = from.path + "/save.txt";
    writeFile(file, exported.out);

    const auto imported = runCli({"--profile", into.path, "--json", "import", file});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // Parsing does not throw on bad text but gives a discarded value, so the lookups below are
    // what fails then.
    const auto told = nlohmann::json::parse(imported.out, nullptr, false);
    EXPECT_EQ(told["save"]["lvlMax"], 61);
    // Gold is a JSON string while the level is a number, so comparing it with the integer 35 would
    // fail.
    EXPECT_EQ(told["save"]["purse"]["gold"], "35");
    EXPECT_EQ(told["save"]["heroesHired"], 3);
    // Exported again from where it went, the save reads the same.
    const auto again = runCli({"--profile", into.path, "export"});
    EXPECT_EQ(again.out, exported.out);

    // Imported over a game, that game is kept as a backup first.
    ASSERT_EQ(runCli({"--profile", into.path, "import", file}).exitCode, 0);
    // One backup in total means the first import, into an empty profile, made none and the second
    // made exactly one.
    const auto inspect =
        nlohmann::json::parse(runCli({"--profile", into.path, "--json", "inspect"}).out, nullptr, false);
    EXPECT_EQ(inspect["backups"].size(), 1u) << inspect["backups"].dump();
}

TEST(CliSaveText, ARefusedTextExitsOneWithItsReasonAndChangesNothing) {
    ScratchFolder profile("import-refused");
    ASSERT_EQ(runCli({"--profile", profile.path, "--scene", "main", "run", kScenario}).exitCode, 0);
    const std::string text = runCli({"--profile", profile.path, "export"}).out;
    const std::string before = readFile(profile.path + "/tenfold.db");
    // Counts the entries of the backups folder and gives 0 when the folder does not exist, which
    // the directory iterator alone would treat as an error.
    auto backups = [&] {
        std::error_code ec;
        const fs::path folder = profile.path + "/backups";
        return fs::exists(folder, ec)
                   ? std::distance(fs::directory_iterator(folder), fs::directory_iterator{})
                   : 0;
    };
    const auto backupsBefore = backups();
    // The header up to the colon is 13 characters and the version digit is the 14th, so substr(14)
    // keeps everything from the next colon on and only the digit changes. Half of the text keeps
    // the header but loses its tail.
    const struct {
        std::string text;
        const char* refused;
    } cases[] = {
        {text.substr(0, text.size() / 2), "damaged"},
        {"TENFOLD-SAVE:7" + text.substr(14), "newer build"},
        {"TENFOLD-SAVE:0" + text.substr(14), "unknown version"},
    };
    for (const auto& c : cases) {
        const std::string file = profile.path + "/bad.txt";
        writeFile(file, c.text);
        const auto r = runCli({"--profile", profile.path, "--json", "import", file});
        EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
        const auto told = nlohmann::json::parse(r.out, nullptr, false);
        EXPECT_EQ(told["refused"], c.refused) << r.out;
        EXPECT_FALSE(told["reason"].get<std::string>().empty());
        EXPECT_EQ(readFile(profile.path + "/tenfold.db"), before);
        EXPECT_EQ(backups(), backupsBefore);
    }
    // The file still holds the last case of the loop, version 0, so the plain-words message must
    // give that reason.
    const auto words = runCli({"--profile", profile.path, "import", profile.path + "/bad.txt"});
    EXPECT_NE(words.err.find("not imported (unknown version)"), std::string::npos) << words.err;
    // A file that is not there and a missing argument exit 2, apart from the 1 of a text that was
    // read and refused.
    EXPECT_EQ(runCli({"--profile", profile.path, "import", profile.path + "/missing.txt"}).exitCode, 2);
    EXPECT_EQ(runCli({"--profile", profile.path, "import"}).exitCode, 2);
}

}  // namespace
}  // namespace tenfold
