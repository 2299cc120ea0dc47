// The quest board and the achievements panel in the real client, in English and in Russian. The
// pictures stay in the build folder (screenshots/) for people to look at.
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotRun.h"

namespace tenfold {
namespace {

using testing::changedShare;
using testing::loadScreenshot;
using testing::PngImage;
using testing::ProfilePlace;
using testing::runInLanguage;
using testing::share;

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

const auto kPanelBlue = [](int r, int g, int b) { return b > r && b >= g && r + g + b < 330; };
const auto kGreen = [](int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; };
const auto kAmber = [](int r, int g, int b) { return r > 200 && g > 150 && b < 90; };

TEST(GoalsScreenshotTest, TheQuestBoardInBothLanguages) {
    ASSERT_EQ(runInLanguage("quests", kBoardScript, 0, ProfilePlace::Scratch), 0);
    ASSERT_EQ(runInLanguage("quests-ru", kBoardScript, 1, ProfilePlace::Scratch), 0);
    const PngImage en = loadScreenshot("quests"), ru = loadScreenshot("quests-ru");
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

TEST(GoalsScreenshotTest, TheAchievementsPanelInBothLanguages) {
    ASSERT_EQ(runInLanguage("achievements", kAchievementsScript, 0, ProfilePlace::Scratch), 0);
    ASSERT_EQ(runInLanguage("achievements-ru", kAchievementsScript, 1, ProfilePlace::Scratch), 0);
    const PngImage en = loadScreenshot("achievements"), ru = loadScreenshot("achievements-ru");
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
