// The fight and the settings panel in English and in Russian, written by the real client without a
// display (screenshots/ in the build folder, for people to look at). The two languages differ only
// where the texts are, and the language switch shows which language is selected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PngImage.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using testing::PngImage;

fs::path shots() {
    fs::path dir = fs::path(TENFOLD_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    return dir;
}

// Runs the client on the script and loads the frame it wrote.
PngImage shoot(const std::string& name, const std::string& script, const std::string& extra = "") {
    const fs::path scriptFile = shots() / (name + ".script");
    std::ofstream(scriptFile) << script;
    const std::string cmd = std::string("\"") + TENFOLD_BINARY_DIR + "/app/tenfold\" --screenshot \"" +
                            (shots() / (name + ".png")).string() + "\" --script \"" + scriptFile.string() +
                            "\" --frames 1 " + extra + " > \"" + (shots() / (name + ".log")).string() +
                            "\" 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::string error;
    auto img = PngImage::read((shots() / (name + ".png")).string(), error);
    EXPECT_TRUE(img) << error;
    return img ? *img : PngImage{};
}

// Share of pixels in the box that differ clearly between two pictures.
double changedShare(const PngImage& a, const PngImage& b, int x0, int y0, int x1, int y1) {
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

double greenShare(const PngImage& img, int x0, int y0, int x1, int y1) {
    long hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const std::uint32_t p = img.at(x, y);
            const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (g > r + 40 && g > b + 40) ++hits;
        }
    return all ? double(hits) / all : 0;
}

constexpr const char* kClock =
    "{\"clock\": {\"local\": \"2026-12-23 20:15:00\", \"network\": \"2026-12-23-20-15-00\"}}\n";

TEST(LocalizationScreenshots, TheFightInEnglishAndRussianDiffersOnlyInItsTexts) {
    const std::string script = std::string(kClock) + "{\"wait\": 1.5}\n";
    const PngImage en = shoot("fight-en", script, "--lang en");
    const PngImage ru = shoot("fight-ru", script, "--lang ru");
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(ru.height, 960);
    EXPECT_GT(changedShare(en, ru, 175, 120, 365, 138), 0.05) << "the level caption";
    EXPECT_GT(changedShare(en, ru, 0, 922, 540, 944), 0.02) << "the tab captions";
    EXPECT_LT(changedShare(en, ru, 60, 400, 480, 760), 0.001) << "the enemy and the meadow";
}

TEST(LocalizationScreenshots, TheSettingsPanelShowsTheSelectedLanguage) {
    const std::string open = std::string(kClock) + "{\"wait\": 4}\n{\"press\": \"Canvas/Tabs/Settings\"}\n";
    const PngImage en = shoot("settings-en", open + "{\"wait\": 0.5}\n");
    const PngImage ru = shoot(
        "settings-ru", open + "{\"press\": \"Canvas/Panels/Settings/Language/Russian\"}\n{\"wait\": 0.5}\n");
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(ru.width, 540);
    // The switch's buttons: English at x 30..260, Russian at 280..510, y 306..372; the chosen one is green.
    EXPECT_GT(greenShare(en, 40, 312, 250, 366), 0.5);
    EXPECT_LT(greenShare(en, 290, 312, 500, 366), 0.05);
    EXPECT_GT(greenShare(ru, 290, 312, 500, 366), 0.5);
    EXPECT_LT(greenShare(ru, 40, 312, 250, 366), 0.05);
    EXPECT_GT(changedShare(en, ru, 24, 192, 300, 234), 0.05) << "the title";
    // The clock reads the same in both: only its captions change.
    EXPECT_LT(changedShare(en, ru, 280, 414, 520, 454), 0.001) << "the server time";
}

}  // namespace
}  // namespace tenfold
