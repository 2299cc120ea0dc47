// The daily boss as the client draws it: the Boss tab's panel in both languages, the boss room in
// a fight, and the room's buy panel after a kill. The pictures stay in the build folder.
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotRun.h"

namespace tenfold {
namespace {

using testing::changedShare;
using testing::loadScreenshot;
using testing::PngImage;
using testing::runInLanguage;
using testing::share;

// The boss panel at 5 h 7 min before midnight, for a boss of level 20 and a best level of 24.
constexpr const char* kPanel =
    R"({"clock": {"local": "2026-12-23 18:52:51", "network": "2026-12-23-18-52-51"}})"
    "\n"
    R"({"wait": 4})"
    "\n"
    R"({"set": {"purse": {"gold": "120"}, "boss": {"BossLvl": 20}, "fight": {"lvl": 24, "lvlMax": 24}}})"
    "\n"
    R"({"press": "Canvas/Tabs/Boss"})"
    "\n"
    R"({"wait": 0.5})"
    "\n";
// An attempt bought and a few taps in, with the timer running.
constexpr const char* kFight =
    R"({"clock": {"local": "2026-12-23 18:52:51", "network": "2026-12-23-18-52-51"}})"
    "\n"
    R"({"wait": 4})"
    "\n"
    R"({"set": {"purse": {"gold": "120"}, "heroes": [{"slot": 0, "lvlNow": 60}, {"slot": 1, "lvlNow": 10}, {"slot": 2, "lvlNow": 5}]}})"
    "\n"
    R"({"press": "Canvas/Tabs/Boss"})"
    "\n"
    R"({"wait": 0.3})"
    "\n"
    R"({"press": "Canvas/Panels/Boss/Fight"})"
    "\n"
    R"({"wait": 1.5})"
    "\n"
    R"({"tap": 12})"
    "\n"
    R"({"wait": 4})"
    "\n";
// A kill, its free step taken, and the boss opened again on the same day.
constexpr const char* kAgain =
    R"({"clock": {"local": "2026-12-23 18:52:51", "network": "2026-12-23-18-52-51"}})"
    "\n"
    R"({"wait": 4})"
    "\n"
    R"({"set": {"purse": {"gold": "120"}, "heroes": [{"slot": 0, "lvlNow": 400}]}})"
    "\n"
    R"({"press": "Canvas/Tabs/Boss"})"
    "\n"
    R"({"wait": 0.3})"
    "\n"
    R"({"press": "Canvas/Panels/Boss/Fight"})"
    "\n"
    R"({"wait": 1})"
    "\n"
    R"({"tap": 60})"
    "\n"
    R"({"wait": 1.5})"
    "\n"
    R"({"press": "Canvas/BossReward/Box/Take"})"
    "\n"
    R"({"press": "Canvas/Tabs/Boss"})"
    "\n"
    R"({"wait": 3.5})"
    "\n";

// A kill by a player whose only hero is the tap hero: the reward panel says the step waits.
constexpr const char* kRewardWaits =
    R"({"clock": {"local": "2026-12-23 18:52:51", "network": "2026-12-23-18-52-51"}})"
    "\n"
    R"({"wait": 4})"
    "\n"
    R"({"set": {"purse": {"gold": "120"}, "heroes": [{"slot": 0, "lvlNow": 400}]}})"
    "\n"
    R"({"press": "Canvas/Tabs/Boss"})"
    "\n"
    R"({"wait": 0.3})"
    "\n"
    R"({"press": "Canvas/Panels/Boss/Fight"})"
    "\n"
    R"({"wait": 1})"
    "\n"
    R"({"tap": 60})"
    "\n"
    R"({"wait": 2})"
    "\n";

TEST(BossScreenshotTest, TheBossPanelInBothLanguages) {
    ASSERT_EQ(runInLanguage("boss-panel-en", kPanel, 0), 0);
    ASSERT_EQ(runInLanguage("boss-panel-ru", kPanel, 1), 0);
    const PngImage en = loadScreenshot("boss-panel-en"), ru = loadScreenshot("boss-panel-ru");
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(en.height, 960);
    const auto green = [](int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; };
    EXPECT_GT(share(en, 160, 780, 380, 840, green), 0.3) << "no fight button";
    // The boss's own art: purple above the rows.
    const auto purple = [](int r, int g, int b) { return r > 80 && b > 120 && g < r - 20; };
    EXPECT_GT(share(en, 180, 200, 360, 400, purple), 0.2) << "the boss is not drawn";
    EXPECT_GT(changedShare(en, ru, 20, 430, 520, 660), 0.01);
}

TEST(BossScreenshotTest, TheBossRoomInAFight) {
    ASSERT_EQ(runInLanguage("boss-room", kFight, 0), 0);
    const PngImage img = loadScreenshot("boss-room");
    ASSERT_EQ(img.width, 540);
    const auto yellow = [](int r, int g, int b) { return r > 200 && g > 160 && b < 90; };
    EXPECT_GT(share(img, 130, 236, 360, 248, yellow), 0.5) << "no timer bar";
    const auto red = [](int r, int g, int b) { return r > 140 && g < 80 && b < 100; };
    EXPECT_GT(share(img, 80, 200, 300, 225, red), 0.3) << "no HP bar";
    const auto purple = [](int r, int g, int b) { return r > 80 && b > 120 && g < r - 20; };
    EXPECT_GT(share(img, 100, 350, 440, 650, purple), 0.3) << "the boss is not drawn";
}

TEST(BossScreenshotTest, TheBuyPanelAfterAKill) {
    ASSERT_EQ(runInLanguage("boss-again-ru", kAgain, 1), 0);
    const PngImage img = loadScreenshot("boss-again-ru");
    const auto green = [](int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; };
    EXPECT_GT(share(img, 80, 500, 280, 540, green), 0.3) << "no button for a further attempt";
}

TEST(BossScreenshotTest, TheRewardPanelWhenNoHeroCanTakeTheStep) {
    ASSERT_EQ(runInLanguage("boss-reward-waits-en", kRewardWaits, 0), 0);
    ASSERT_EQ(runInLanguage("boss-reward-waits-ru", kRewardWaits, 1), 0);
    const PngImage en = loadScreenshot("boss-reward-waits-en"), ru = loadScreenshot("boss-reward-waits-ru");
    const auto green = [](int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; };
    EXPECT_GT(share(en, 180, 546, 360, 590, green), 0.3) << "no take button";
    EXPECT_GT(changedShare(en, ru, 80, 440, 460, 520), 0.01) << "the words are not translated";
}

}  // namespace
}  // namespace tenfold
