// The skill row with running skills, the elevation panel and the artifacts panel in English and
// in Russian, written by the real client without a display (screenshots/ in the build folder, for
// people to look at). Each pair differs where the texts are and agrees on the numbers.
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotRun.h"

namespace tenfold {
namespace {

using testing::changedShare;
using testing::PngImage;
using testing::share;

double brightness(const PngImage& img, int x0, int y0, int x1, int y1) {
    double sum = 0;
    long all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const std::uint32_t p = img.at(x, y);
            sum += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
        }
    return all ? sum / all : 0;
}

const auto skillGreen = [](int r, int g, int b) { return g > r + 40 && g > b + 40; };

// Both languages of one script, at the reference size.
testing::LanguageShots shootSkills(const std::string& name, const std::string& script) {
    testing::LanguageShots p = testing::shootInBothLanguages(name, script);
    EXPECT_EQ(p.ru.height, 960);
    return p;
}

TEST(SkillsScreenshots, TheSkillRowShowsRunningSkillsTheirCountdownsAndTheLockedOnes) {
    const testing::LanguageShots p = shootSkills(
        "skills",
        "{\"set\": {\"heroes\": [{\"slot\": 1, \"lvlNow\": 30}, {\"slot\": 7, \"lvlNow\": 30}, "
        "{\"slot\": 4, \"lvlNow\": 130}, {\"slot\": 0, \"lvlNow\": 120}], \"fight\": {\"lvl\": 40}}}\n"
        "{\"wait\": 1.2}\n{\"press\": \"Canvas/Skills/Skill3\"}\n"
        "{\"press\": \"Canvas/Skills/Skill4\"}\n{\"wait\": 6}\n");
    if (p.en.width == 0 || p.ru.width == 0) return;
    // The skill cooling down is shaded dark; the one ready beside it is bright.
    EXPECT_LT(brightness(p.en, 209, 782, 267, 840), 0.4 * brightness(p.en, 11, 782, 69, 840));
    // Its running-effect icon stands above it (the red tile of the sword); none above a skill not cast.
    const auto red = [](int r, int g, int b) { return r > 120 && r > g + 60 && r > b + 60; };
    EXPECT_GT(share(p.en, 222, 724, 254, 756, red), 0.2);
    EXPECT_LT(share(p.en, 156, 724, 188, 756, red), 0.02);
    // The countdown reads the same in both languages; the level a locked skill waits for does not.
    EXPECT_LT(changedShare(p.en, p.ru, 209, 842, 267, 866), 0.001);
    EXPECT_GT(changedShare(p.en, p.ru, 143, 842, 201, 866), 0.1);
}

TEST(SkillsScreenshots, TheSkillsTabListsEverySkillWithItsCooldownAndWhoUnlocksIt) {
    const testing::LanguageShots p = shootSkills("skills-panel",
                                                 "{\"set\": {\"heroes\": [{\"slot\": 1, \"lvlNow\": 30}]}}\n"
                                                 "{\"press\": \"Canvas/Tabs/Skills\"}\n{\"wait\": 0.5}\n");
    if (p.en.width == 0 || p.ru.width == 0) return;
    // The first row is open (skillGreen), the second waits for its hero (orange).
    const auto orange = [](int r, int g, int b) { return r > 200 && g > 130 && g < 210 && b < 120; };
    EXPECT_GT(share(p.en, 82, 280, 300, 296, skillGreen), 0.05) << "the open skill's hero";
    EXPECT_GT(share(p.en, 82, 358, 300, 374, orange), 0.05) << "the locked skill's hero";
    EXPECT_GT(changedShare(p.en, p.ru, 82, 230, 520, 300), 0.05) << "the texts";
}

TEST(SkillsScreenshots, TheElevationPanelTellsWhatIsGainedWhatStartsOverAndWhatStays) {
    const testing::LanguageShots p =
        shootSkills("elevation",
                    "{\"set\": {\"heroes\": [{\"slot\": 19, \"lvlNow\": 100}], \"purse\": "
                    "{\"entitiesInactive\": \"12500\", \"entities\": \"300\"}}}\n"
                    "{\"press\": \"Canvas/Tabs/Artifacts\"}\n{\"wait\": 1}\n"
                    "{\"press\": \"Canvas/Panels/Artifacts/Elevate\"}\n{\"wait\": 0.5}\n");
    if (p.en.width == 0 || p.ru.width == 0) return;
    EXPECT_GT(share(p.en, 90, 580, 258, 680, skillGreen), 0.6) << "the elevate button";
    EXPECT_LT(changedShare(p.en, p.ru, 216, 334, 416, 378), 0.001) << "the entities to gain";
    EXPECT_GT(changedShare(p.en, p.ru, 84, 388, 456, 466), 0.05) << "what starts over";
}

TEST(SkillsScreenshots, TheArtifactsPanelShowsItsRowsStepSelectorAndDraw) {
    const testing::LanguageShots p =
        shootSkills("artifacts",
                    "{\"set\": {\"purse\": {\"entities\": \"1500\", \"ether\": \"120\"}, \"artifacts\": "
                    "[{\"index\": 0, \"lvlNow\": 12}, {\"index\": 1, \"lvlNow\": 3}, "
                    "{\"index\": 2, \"lvlNow\": 100}, {\"index\": 12, \"lvlNow\": 1}]}}\n"
                    "{\"press\": \"Canvas/Tabs/Artifacts\"}\n{\"wait\": 1.5}\n");
    if (p.en.width == 0 || p.ru.width == 0) return;
    EXPECT_GT(share(p.en, 384, 408, 512, 456, skillGreen), 0.6) << "the level button of an owned artifact";
    const auto gold = [](int r, int g, int b) { return r > 200 && g > 160 && b < 120; };
    EXPECT_GT(share(p.en, 400, 610, 500, 640, gold), 0.05) << "MAX on the capped one";
    EXPECT_GT(share(p.en, 20, 320, 190, 370, skillGreen), 0.5) << "the draw button";
    EXPECT_GT(changedShare(p.en, p.ru, 108, 394, 370, 420), 0.1) << "the names";
    EXPECT_LT(changedShare(p.en, p.ru, 414, 402, 512, 462), 0.001) << "the prices";
    // And the offer of a draw, in both languages.
    const testing::LanguageShots offer =
        shootSkills("artifact-offer",
                    "{\"set\": {\"purse\": {\"entities\": \"1500\"}}}\n"
                    "{\"press\": \"Canvas/Tabs/Artifacts\"}\n{\"wait\": 0.5}\n"
                    "{\"press\": \"Canvas/Panels/Artifacts/Draw\"}\n{\"wait\": 0.5}\n");
    if (offer.en.width == 0) return;
    EXPECT_GT(share(offer.en, 90, 596, 256, 646, skillGreen), 0.5) << "the take button";
}

}  // namespace
}  // namespace tenfold
