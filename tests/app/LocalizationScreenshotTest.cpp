// The fight and the settings panel in English and in Russian, written by the real client without a
// display (screenshots/ in the build folder, for people to look at). The two languages differ only
// where the texts are, and the language switch shows which language is selected.
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotRun.h"

namespace tenfold {
namespace {

using testing::changedShare;
using testing::PngImage;
using testing::share;
using testing::shoot;

const auto kSwitchGreen = [](int r, int g, int b) { return g > r + 40 && g > b + 40; };

constexpr const char* kClock =
    "{\"clock\": {\"local\": \"2026-12-23 20:15:00\", \"network\": \"2026-12-23-20-15-00\"}}\n";

TEST(LocalizationScreenshots, TheFightInEnglishAndRussianDiffersOnlyInItsTexts) {
    const std::string script = std::string(kClock) + "{\"wait\": 1.5}\n";
    const PngImage en = shoot("fight-en", script, {"--frames", "1", "--lang", "en"});
    const PngImage ru = shoot("fight-ru", script, {"--frames", "1", "--lang", "ru"});
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(ru.height, 960);
    EXPECT_GT(changedShare(en, ru, 175, 120, 365, 138), 0.05) << "the level caption";
    EXPECT_GT(changedShare(en, ru, 0, 922, 540, 944), 0.02) << "the tab captions";
    EXPECT_LT(changedShare(en, ru, 60, 400, 480, 760), 0.001) << "the enemy and the meadow";
}

TEST(LocalizationScreenshots, TheSettingsPanelShowsTheSelectedLanguage) {
    const std::string open = std::string(kClock) + "{\"wait\": 4}\n{\"press\": \"Canvas/Tabs/Settings\"}\n";
    const PngImage en = shoot("settings-en", open + "{\"wait\": 0.5}\n", {"--frames", "1"});
    const PngImage ru = shoot(
        "settings-ru", open + "{\"press\": \"Canvas/Panels/Settings/Language/Russian\"}\n{\"wait\": 0.5}\n",
        {"--frames", "1"});
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(ru.width, 540);
    // The switch's buttons: English at x 30..260, Russian at 280..510, y 306..372; the chosen one is green.
    EXPECT_GT(share(en, 40, 312, 250, 366, kSwitchGreen), 0.5);
    EXPECT_LT(share(en, 290, 312, 500, 366, kSwitchGreen), 0.05);
    EXPECT_GT(share(ru, 290, 312, 500, 366, kSwitchGreen), 0.5);
    EXPECT_LT(share(ru, 40, 312, 250, 366, kSwitchGreen), 0.05);
    EXPECT_GT(changedShare(en, ru, 24, 192, 300, 234), 0.05) << "the title";
    // The clock reads the same in both: only its captions change.
    EXPECT_LT(changedShare(en, ru, 280, 414, 520, 454), 0.001) << "the server time";
}

}  // namespace
}  // namespace tenfold
