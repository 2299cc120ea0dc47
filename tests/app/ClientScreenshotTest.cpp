// Runs the real client binary without a display and looks at the frames it writes. The pictures
// stay in the build folder (screenshots/) for people to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ScreenshotRun.h"

namespace tenfold {
namespace {

using testing::changedShare;
using testing::loadScreenshot;
using testing::PngImage;
using testing::runScreenshot;
using testing::screenshotsFolder;
using testing::share;

// Runs the client on the script; returns its exit code.
int runClient(const std::string& name, const std::string& script, const std::vector<std::string>& args = {}) {
    return runScreenshot(name, script, args).exitCode;
}

TEST(ClientScreenshotTest, FightAtLevelOneIsDrawnAndTheEnemyMoves) {
    const std::string script = "{\"wait\": 1.5}\n{\"tap\": 3}\n";
    ASSERT_EQ(runClient("fight", script, {"--frames", "1"}), 0);
    ASSERT_EQ(runClient("fight-later", script, {"--frames", "25"}), 0);
    const PngImage a = loadScreenshot("fight"), b = loadScreenshot("fight-later");
    ASSERT_EQ(a.width, 540);
    ASSERT_EQ(a.height, 960);
    ASSERT_EQ(b.width, 540);

    // Not blank: the top bar, the sky and the tab bar are all there, in colours of their own.
    const auto bright = [](int r, int g, int b) { return r + g + b > 150; };
    EXPECT_GT(share(a, 0, 120, 540, 700, bright), 0.5) << "the fight area is dark";
    EXPECT_GT(share(a, 0, 0, 540, 110, [](int r, int g, int b) { return b > r && r + g + b < 200; }), 0.3)
        << "no top bar";
    // The enemy breathes between the two frames; the purse bar at the top stays as it was.
    EXPECT_GT(changedShare(a, b, 100, 380, 440, 740), 0.01) << "the enemy did not move";
    EXPECT_LT(changedShare(a, b, 0, 0, 540, 70), 0.01);
}

TEST(ClientScreenshotTest, BossShowsItsTimer) {
    ASSERT_EQ(runClient("boss", "{\"wait\": 2}\n{\"set\": {\"fight\": {\"lvlMob\": 10}}}\n{\"wait\": 1}\n",
                        {"--frames", "1"}),
              0);
    const PngImage img = loadScreenshot("boss");
    ASSERT_EQ(img.width, 540);
    // The timer bar (amber) sits under the HP bar while the boss stands.
    const auto amber = [](int r, int g, int b) { return r > 200 && g > 150 && b < 90; };
    EXPECT_GT(share(img, 125, 237, 300, 247, amber), 0.5) << "no boss timer";
}

TEST(ClientScreenshotTest, HeroesTabOpensItsPanelOverTheFight) {
    ASSERT_EQ(runClient("panel", "{\"wait\": 1}\n{\"press\": \"Canvas/Tabs/Heroes\"}\n{\"wait\": 0.5}\n",
                        {"--frames", "1"}),
              0);
    const PngImage img = loadScreenshot("panel");
    ASSERT_EQ(img.width, 540);
    const auto panelBlue = [](int r, int g, int b) { return b > r && b >= g && r + g + b < 260; };
    EXPECT_GT(share(img, 20, 520, 520, 860, panelBlue), 0.6) << "the heroes panel is not drawn";
}

TEST(ClientScreenshotTest, LargerWindowsScaleTheLayout) {
    ASSERT_EQ(runClient("fight-1080", "{\"wait\": 1}\n", {"--frames", "1", "--size", "1080x1920"}), 0);
    const PngImage big = loadScreenshot("fight-1080");
    EXPECT_EQ(big.width, 1080);
    EXPECT_EQ(big.height, 1920);
    // A wide window keeps the portrait layout in the middle, with bars on the sides.
    ASSERT_EQ(runClient("fight-wide", "{\"wait\": 1}\n", {"--frames", "1", "--size", "960x540"}), 0);
    const PngImage wide = loadScreenshot("fight-wide");
    ASSERT_EQ(wide.width, 960);
    const auto dark = [](int r, int g, int b) { return r + g + b < 60; };
    EXPECT_GT(share(wide, 0, 0, 300, 540, dark), 0.95);
    EXPECT_LT(share(wide, 330, 100, 630, 400, dark), 0.2);
}

TEST(ClientScreenshotTest, LongAmountsInThePurseStayOnTheirChips) {
    ASSERT_EQ(runClient("purse",
                        "{\"wait\": 2}\n{\"set\": {\"purse\": {\"silver\": \"" + std::string(72, '9') +
                            "\", \"gold\": \"88888888\", \"ether\": \"88888888\", \"ore\": \"88888888\", "
                            "\"entitie\": \"88888888\", \"entities\": \"888888888888888888\", "
                            "\"entitiesInactive\": \"888888888888\"}}}\n{\"wait\": 0.5}\n",
                        {"--frames", "1"}),
              0);
    const PngImage img = loadScreenshot("purse");
    ASSERT_EQ(img.width, 540);
    // No text spills into the gaps between the chips (white is only ever drawn on a chip).
    const auto white = [](int r, int g, int b) { return r > 225 && g > 225 && b > 225; };
    for (int gap : {179, 357}) EXPECT_EQ(share(img, gap, 3, gap + 4, 41, white), 0.0) << "row 1, x " << gap;
    for (int gap : {134, 268, 401})
        EXPECT_EQ(share(img, gap, 44, gap + 4, 82, white), 0.0) << "row 2, x " << gap;
}

TEST(ClientScreenshotTest, BadScriptsStopTheRunWithAReason) {
    EXPECT_NE(runClient("bad-script", "{\"wait\": 1}\n{\"jump\": 3}\n"), 0);
    std::ifstream log(screenshotsFolder() / "bad-script.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("line 2"), std::string::npos) << text;
}

}  // namespace
}  // namespace tenfold
