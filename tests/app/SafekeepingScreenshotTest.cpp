// The safekeeping windows as the client draws them, in English and in Russian: the banner while
// progress cannot be saved, the notice after a damaged save was set aside for its backup, and the
// backups panel. The pictures stay in the build folder (screenshots/) for people to look at.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "ScreenshotRun.h"
#include "platform/SqlitePrefStore.h"
#include "support/BuildKind.h"
#include "support/ChildProcess.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testing::ClientOutput;
using testing::PngImage;
using testing::share;
using testing::shoot;
using testsupport::runCli;
using testsupport::ScratchFolder;

// A profile at level 57 in the language, with a backup of it.
void makeProfile(const std::string& profile, int language) {
    ASSERT_EQ(runCli({"--profile", profile, "--scene", "main", "run",
                      TENFOLD_SOURCE_DIR "/examples/scenarios/reproduce-save.jsonl"})
                  .exitCode,
              0);
    {
        std::string error;
        auto store = SqlitePrefStore::open(profile + "/tenfold.db", error);
        ASSERT_TRUE(store) << error;
        store->setInt("Language", language);
        ASSERT_TRUE(store->commit());
    }
    ASSERT_EQ(runCli({"--profile", profile, "--scene", "main", "state"}).exitCode,
              0);  // the backup at quit speaks it too
}

// The client in the main game on the profile, its output collected rather than logged.
PngImage shootSafekeeping(const std::string& name, const std::string& profile, const std::string& script) {
    return shoot(name, script, {"--profile", profile, "--scene", "main"}, ClientOutput::Captured);
}

double differing(const PngImage& a, const PngImage& b, int x0, int y0, int x1, int y1) {
    return share(a, x0, y0, x1, y1, [&, i = 0](int, int, int) mutable {
        const int x = x0 + i % (x1 - x0), y = y0 + i / (x1 - x0);
        ++i;
        return a.at(x, y) != b.at(x, y);
    });
}

const auto kWhite = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };

TEST(SafekeepingScreenshots, TheBannerWhileAnotherProgramHoldsTheSave) {
    PngImage shots[2];
    for (int language : {0, 1}) {
        ScratchFolder profile("banner");
        makeProfile(profile.path, language);
        // Another program holds the file for the whole run: every commit of the game fails.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((profile.path + "/tenfold.db").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        shots[language] = shootSafekeeping(
            language ? "save-warning-ru" : "save-warning", profile.path,
            "{\"wait\": 2}\n{\"set\": {\"purse\": {\"gold\": \"999999\"}}}\n{\"wait\": 6}\n");
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ASSERT_EQ(shots[language].width, 540);
        const auto red = [](int r, int g, int b) { return r > 110 && g < 70 && b < 70; };
        EXPECT_GT(share(shots[language], 20, 700, 520, 762, red), 0.5) << "no banner";
        // Its two lines of text stay inside it.
        EXPECT_GT(share(shots[language], 30, 704, 500, 760, kWhite), 0.02);
        EXPECT_EQ(share(shots[language], 524, 698, 540, 764, kWhite), 0.0);
    }
    EXPECT_GT(differing(shots[0], shots[1], 20, 700, 520, 762), 0.02) << "the same words in both languages";
}

TEST(SafekeepingScreenshots, TheBannerWhileBackupsCannotBeWritten) {
    PngImage shots[2];
    for (int language : {0, 1}) {
        ScratchFolder profile("no-backups");
        makeProfile(profile.path, language);
        // A file where the backups folder belongs: the saves reach the disk, no backup can.
        fs::remove_all(profile.path + "/backups");
        testsupport::writeFile(profile.path + "/backups", "not a folder");
        shots[language] = shootSafekeeping(language ? "backup-warning-ru" : "backup-warning", profile.path,
                                           "{\"wait\": 2}\n{\"set\": {\"purse\": {\"gold\": \"999999\"}}}\n"
                                           "{\"wait\": 14400, \"fps\": 2}\n");
        ASSERT_EQ(shots[language].width, 540);
        const auto red = [](int r, int g, int b) { return r > 110 && g < 70 && b < 70; };
        EXPECT_GT(share(shots[language], 20, 700, 520, 762, red), 0.5) << "no banner";
        EXPECT_EQ(share(shots[language], 524, 698, 540, 764, kWhite), 0.0);
    }
    EXPECT_GT(differing(shots[0], shots[1], 20, 700, 520, 762), 0.02) << "the same words in both languages";
}

TEST(SafekeepingScreenshots, TheNoticeOfARestoredBackupAndTheBackupsPanel) {
    PngImage notice[2], panel[2];
    for (int language : {0, 1}) {
        ScratchFolder profile("restored");
        makeProfile(profile.path, language);
        const std::string store = profile.path + "/tenfold.db";
        fs::copy(profile.path, profile.path + "-copy", fs::copy_options::recursive);
        fs::resize_file(store, fs::file_size(store) - 3000);
        notice[language] = shootSafekeeping(language ? "restore-notice-ru" : "restore-notice", profile.path,
                                            "{\"wait\": 2}\n");
        const auto gold = [](int r, int g, int b) { return r > 200 && g > 160 && b < 110; };
        EXPECT_GT(share(notice[language], 60, 300, 480, 336, gold), 0.05) << "no title";
        EXPECT_GT(share(notice[language], 66, 352, 474, 572, kWhite), 0.01) << "no text";

        // The backups panel, from the notice's button.
        fs::remove_all(profile.path);
        fs::rename(profile.path + "-copy", profile.path);
        fs::resize_file(store, fs::file_size(store) - 3000);
        panel[language] =
            shootSafekeeping(language ? "backups-ru" : "backups", profile.path,
                             "{\"wait\": 2}\n{\"press\": \"Canvas/Safekeeping/RestoreNotice/Backups\"}\n"
                             "{\"press\": \"Canvas/OfflinePanel/Close\"}\n{\"wait\": 0.2}\n");
        const auto green = [](int r, int g, int b) { return g > 150 && r < 140 && b < 120; };
        EXPECT_GT(share(panel[language], 370, 395, 510, 440, green), 0.3)
            << "no restore button on the first row";
        // No text runs past the panel's right edge.
        EXPECT_EQ(share(panel[language], 530, 230, 540, 860, kWhite), 0.0);
    }
    EXPECT_GT(differing(notice[0], notice[1], 66, 352, 474, 572), 0.02);
    EXPECT_GT(differing(panel[0], panel[1], 24, 290, 516, 400), 0.02);
}

// Every file under the folder with its bytes.
std::map<std::string, std::string> filesOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files[e.path().string()] = testsupport::readFile(e.path().string());
    return files;
}

TEST(SafekeepingScreenshots, AStartAFullDiskRefusesSaysWhyAndTouchesTheSaveNot) {
    PngImage shots[2];
    for (int language : {0, 1}) {
        ScratchFolder profile("refused");
        makeProfile(profile.path, language);
        const auto before = filesOf(profile.path);
        // Under a file-size limit the store's index cannot grow; the picture goes out through a
        // pipe, which the limit does not reach.
        testsupport::ChildOptions full;
        full.fileSizeLimit = 1024;
        testsupport::childrenTakeFullLeakStacks();
        const auto run = testsupport::runChild(
            {TENFOLD_BINARY_DIR "/app/tenfold", "--screenshot", "/dev/stdout", "--frames", "2", "--profile",
             profile.path, "--lang", language ? "ru" : "en"},
            full);
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_NE(run.err.find("the disk is full or a file-size limit is reached"), std::string::npos)
            << run.err;
        EXPECT_EQ(filesOf(profile.path), before);
        const std::string name = language ? "refused-start-ru" : "refused-start";
        testsupport::writeFile((testing::screenshotsFolder() / (name + ".png")).string(), run.out);
        shots[language] = testing::loadScreenshot(name);
        ASSERT_EQ(shots[language].width, 540);
        const auto gold = [](int r, int g, int b) { return r > 200 && g > 160 && b < 110; };
        const auto green = [](int r, int g, int b) { return g > 150 && r < 140 && b < 120; };
        EXPECT_GT(share(shots[language], 60, 330, 480, 370, gold), 0.05) << "no title";
        EXPECT_GT(share(shots[language], 66, 384, 474, 534, kWhite), 0.02) << "no reason";
        EXPECT_GT(share(shots[language], 190, 560, 350, 608, green), 0.3) << "no close button";
        EXPECT_EQ(share(shots[language], 0, 0, 540, 300, kWhite), 0.0) << "text outside the window";
    }
    EXPECT_GT(differing(shots[0], shots[1], 66, 384, 474, 534), 0.02) << "the same words in both languages";
}

}  // namespace
}  // namespace tenfold
