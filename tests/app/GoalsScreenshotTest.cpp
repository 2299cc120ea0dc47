// The quest board and the achievements panel in the real client, in English and in Russian. The
// pictures stay in the build folder (screenshots/) for people to look at.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PngImage.h"
#include "platform/SqlitePrefStore.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testing::PngImage;

// A started game with a board of known quests: the first card finished, the second taken, the
// others on their way, and the first card's description open.
const char* kBoardScript = R"({"clock": {"local": "2026-12-23 08:00:00", "network": "2026-12-23-08-00-00"}}
{"wait": 4}
{"set": {"questCards": [{"card": 0, "type": 0}, {"card": 1, "type": 2}, {"card": 2, "type": 1}, {"card": 3, "type": 3}, {"card": 4, "type": 6}, {"card": 5, "type": 9}]}}
{"set": {"quests": {"clickCount": 320, "enemyDeadCount": 140, "critCount": 31, "bossDeadCount": 4}}}
{"press": "Canvas/Tabs/Quests"}
{"wait": 0.5}
{"press": "Canvas/Panels/Quests/Cards/Card2/Take"}
{"press": "Canvas/Panels/Quests/Cards/Card1/Icon"}
{"wait": 1.2}
)";

// Forty quick taps: the taps-per-second achievement goes to its top level and its notes pass.
const char* kAchievementsScript =
    R"({"clock": {"local": "2026-12-23 08:00:00", "network": "2026-12-23-08-00-00"}}
{"wait": 2}
{"tap": 40}
{"wait": 10}
{"press": "Canvas/Tabs/Quests"}
{"press": "Canvas/Panels/Quests/Achievements"}
{"wait": 1.2}
)";

class GoalsScreenshotTest : public ::testing::Test {
protected:
    static fs::path shots() {
        fs::path dir = fs::path(TENFOLD_BINARY_DIR) / "screenshots";
        fs::create_directories(dir);
        return dir;
    }

    // A fresh profile whose stored language is `language`.
    static fs::path profile(const std::string& name, int language) {
        const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string error;
        auto store = SqlitePrefStore::open((dir / "tenfold.db").string(), error);
        EXPECT_TRUE(store) << error;
        if (store) {
            store->setInt("Language", language);
            store->commit();
        }
        return dir;
    }

    // Runs the client on the script in a fresh profile of that language; returns its exit code.
    static int runClient(const std::string& name, const std::string& script, int language) {
        const fs::path scriptFile = shots() / (name + ".script");
        std::ofstream(scriptFile) << script;
        const fs::path dir = profile("tenfold-shot-" + name, language);
        const std::string cmd = std::string("\"") + TENFOLD_BINARY_DIR + "/app/tenfold\" --profile \"" +
                                dir.string() + "\" --screenshot \"" + (shots() / (name + ".png")).string() +
                                "\" --script \"" + scriptFile.string() + "\" --frames 1 > \"" +
                                (shots() / (name + ".log")).string() + "\" 2>&1";
        const int status = std::system(cmd.c_str());
        fs::remove_all(dir);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static PngImage load(const std::string& name) {
        std::string error;
        auto img = PngImage::read((shots() / (name + ".png")).string(), error);
        EXPECT_TRUE(img) << error;
        return img ? *img : PngImage{};
    }

    template <class Pred>
    static double share(const PngImage& img, int x0, int y0, int x1, int y1, Pred pred) {
        long hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const std::uint32_t p = img.at(x, y);
                if (pred(int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255))) ++hits;
            }
        return all ? double(hits) / all : 0;
    }
    static double changedShare(const PngImage& a, const PngImage& b, int x0, int y0, int x1, int y1) {
        long changed = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const std::uint32_t p = a.at(x, y), q = b.at(x, y);
                int d = 0;
                for (int s = 0; s < 24; s += 8) d += std::abs(int((p >> s) & 255) - int((q >> s) & 255));
                if (d > 24) ++changed;
            }
        return all ? double(changed) / all : 0;
    }
};

const auto kPanelBlue = [](int r, int g, int b) { return b > r && b >= g && r + g + b < 330; };
const auto kGreen = [](int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; };
const auto kAmber = [](int r, int g, int b) { return r > 200 && g > 150 && b < 90; };

TEST_F(GoalsScreenshotTest, TheQuestBoardInBothLanguages) {
    ASSERT_EQ(runClient("quests", kBoardScript, 0), 0);
    ASSERT_EQ(runClient("quests-ru", kBoardScript, 1), 0);
    const PngImage en = load("quests"), ru = load("quests-ru");
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(ru.width, 540);
    for (const PngImage* img : {&en, &ru}) {
        EXPECT_GT(share(*img, 20, 330, 520, 860, kPanelBlue), 0.5) << "the board is not drawn";
        // The first card's take button, and the overall bar a third full (two of six finished).
        EXPECT_GT(share(*img, 60, 400, 120, 436, kGreen), 0.5) << "no take button on the first card";
        EXPECT_GT(share(*img, 30, 201, 120, 216, kAmber), 0.5) << "the progress bar is empty";
        EXPECT_LT(share(*img, 270, 201, 345, 216, kAmber), 0.1) << "the progress bar is too full";
    }
    // The texts follow the language: the title and the captions differ, the layout does not.
    EXPECT_GT(changedShare(en, ru, 20, 120, 240, 164), 0.03);
    EXPECT_LT(changedShare(en, ru, 290, 820, 520, 860), 0.02);
}

TEST_F(GoalsScreenshotTest, TheAchievementsPanelInBothLanguages) {
    ASSERT_EQ(runClient("achievements", kAchievementsScript, 0), 0);
    ASSERT_EQ(runClient("achievements-ru", kAchievementsScript, 1), 0);
    const PngImage en = load("achievements"), ru = load("achievements-ru");
    ASSERT_EQ(en.width, 540);
    for (const PngImage* img : {&en, &ru}) {
        EXPECT_GT(share(*img, 20, 180, 520, 860, kPanelBlue), 0.4) << "the achievements are not drawn";
        // No note over the panel's title once the notes have passed.
        EXPECT_LT(share(*img, 90, 126, 460, 180, [](int r, int g, int b) { return r + g + b > 600; }), 0.05);
    }
    EXPECT_GT(changedShare(en, ru, 100, 186, 330, 210), 0.05);
}

}  // namespace
}  // namespace tenfold
