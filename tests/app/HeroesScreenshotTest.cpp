// The hero list and the hero sheet as the client draws them, in English and in Russian. The
// pictures stay in the build folder (screenshots/) for people to look at.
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

// A player with a few heroes: Simon levelled and of rarity 1, Borin dead for an hour and a half.
constexpr const char* kTeam =
    R"({"wait": 2})"
    "\n"
    R"({"set": {"simpleHeroes": 4, "purse": {"silver": "250000", "gold": "45"}, "heroes": [{"slot": 0, "lvlNow": 20}, {"slot": 1, "lvlNow": 35, "rarity": 1}, {"slot": 2, "lvlNow": 12}, {"slot": 3, "lvlNow": 4, "isDead": true, "deadCallDown": 5400}]}})"
    "\n"
    R"({"press": "Canvas/Tabs/Heroes"})"
    "\n"
    R"({"wait": 0.2})"
    "\n"
    R"({"press": "Canvas/Panels/Heroes/Step"})"
    "\n"
    R"({"wait": 1.2})"
    "\n";

TEST(HeroesScreenshotTest, TheHeroListInBothLanguages) {
    ASSERT_EQ(runInLanguage("heroes-en", kTeam, 0), 0);
    ASSERT_EQ(runInLanguage("heroes-ru", kTeam, 1), 0);
    const PngImage en = loadScreenshot("heroes-en"), ru = loadScreenshot("heroes-ru");
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(en.height, 960);
    // The buy buttons stand green at the right of the rows; the dead hero's row has none.
    const auto green = [](int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; };
    EXPECT_GT(share(en, 400, 430, 500, 500, green), 0.3) << "no buy button on the first row";
    EXPECT_LT(share(en, 400, 740, 500, 800, green), 0.05) << "the dead hero's row shows a buy button";
    // The same rows, the names and captions in the other language.
    EXPECT_GT(changedShare(en, ru, 110, 420, 370, 860), 0.01);
    // The portraits and their frames do not depend on the language (the purse bar does: its chips
    // name their currencies).
    EXPECT_LT(changedShare(en, ru, 20, 420, 100, 860), 0.01) << "the portraits changed with the language";
}

TEST(HeroesScreenshotTest, TheHeroSheetInBothLanguages) {
    const std::string script = std::string(kTeam) +
                               R"({"press": "Canvas/Panels/Heroes/Pages/Silver/List/Hero1/Info"})"
                               "\n"
                               R"({"wait": 0.2})"
                               "\n";
    ASSERT_EQ(runInLanguage("hero-sheet-en", script, 0), 0);
    ASSERT_EQ(runInLanguage("hero-sheet-ru", script, 1), 0);
    const PngImage en = loadScreenshot("hero-sheet-en"), ru = loadScreenshot("hero-sheet-ru");
    ASSERT_EQ(en.width, 540);
    // The sheet's window covers the fight and the list, dark blue.
    const auto window = [](int r, int g, int b) { return b > r && b > g && r + g + b < 260; };
    EXPECT_GT(share(en, 30, 160, 510, 860, window), 0.5) << "the sheet is not drawn";
    EXPECT_GT(changedShare(en, ru, 20, 300, 520, 860), 0.01);
}

// The most step: every row buys what the purse pays for, and the press that levels every hero
// stands beside the selector; then that press made, and the tip of a price under the mouse.
TEST(HeroesScreenshotTest, TheMostStepAndTheLevelAllPressInBothLanguages) {
    std::string most = kTeam;
    for (int i = 0; i < 3; ++i)
        most += R"({"press": "Canvas/Panels/Heroes/Step"})"
                "\n";
    most += R"({"point": "Canvas/Panels/Heroes/Pages/Silver/List/Hero1/Buy/Price"})"
            "\n"
            R"({"wait": 0.2})"
            "\n";
    ASSERT_EQ(runInLanguage("heroes-most-en", most, 0), 0);
    ASSERT_EQ(runInLanguage("heroes-most-ru", most, 1), 0);
    // Its own picture at x10 to compare with: tests run in parallel, another test's may not exist yet.
    ASSERT_EQ(runInLanguage("heroes-most-x10-en", kTeam, 0), 0);
    const PngImage en = loadScreenshot("heroes-most-en"), ru = loadScreenshot("heroes-most-ru");
    ASSERT_EQ(en.width, 540);
    EXPECT_GT(changedShare(en, loadScreenshot("heroes-most-x10-en"), 370, 420, 510, 700), 0.02)
        << "the buttons buy other counts than x10";
    EXPECT_GT(changedShare(en, ru, 290, 320, 400, 360), 0.02) << "the level-all press in words";

    const std::string levelled = most + R"({"press": "Canvas/Panels/Heroes/BuyEveryHero"})"
                                        "\n"
                                        R"({"wait": 0.3})"
                                        "\n";
    ASSERT_EQ(runInLanguage("heroes-levelled-en", levelled, 0), 0);
    ASSERT_EQ(runInLanguage("heroes-levelled-ru", levelled, 1), 0);
    EXPECT_GT(changedShare(en, loadScreenshot("heroes-levelled-en"), 100, 420, 360, 700), 0.005)
        << "the levels rose";
}

}  // namespace
}  // namespace tenfold
