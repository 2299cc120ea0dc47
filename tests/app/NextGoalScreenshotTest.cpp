// What a player does next, on screen in both languages: the fight's next-goal line, a press the
// rules refuse with its reason on the button, and a time skip's summary.
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotRun.h"

namespace tenfold {
namespace {

using testing::changedShare;
using testing::LanguageShots;
using testing::PngImage;
using testing::share;
using testing::shootInBothLanguages;

// The three channels must sum to more than 560 of 765, so a grey of 187 counts (561) and one of
// 186 does not (558).
const auto light = [](int r, int g, int b) { return r + g + b > 560; };

TEST(NextGoalScreenshots, TheFightNamesTheNearestUnlockAndMilestone) {
    const LanguageShots p = shootInBothLanguages(
        "fight-goal",
        "{\"set\": {\"heroes\": [{\"slot\": 1, \"lvlNow\": 18}, {\"slot\": 2, \"lvlNow\": 40}]}}\n"
        "{\"wait\": 1.5}\n");
    // An image that was not loaded keeps width 0 and no pixels, and PngImage::at does not check
    // its index, so the pixel checks must not run on it.
    if (p.en.width == 0 || p.ru.width == 0) return;
    EXPECT_GT(share(p.en, 120, 253, 444, 270, light), 0.03) << "the unlock line";
    // Each line has its own strip, 253 to 270 and 271 to 288, so bright text in one cannot make up
    // for the other missing.
    EXPECT_GT(share(p.en, 120, 271, 444, 288, light), 0.03) << "the milestone line";
    EXPECT_GT(changedShare(p.en, p.ru, 120, 253, 444, 288), 0.05);
}

TEST(NextGoalScreenshots, ARefusedPressIsGreyAndSaysWhatItNeeds) {
    const LanguageShots p =
        shootInBothLanguages("refused-draw",
                             "{\"set\": {\"purse\": {\"entities\": \"1\"}}}\n"
                             "{\"press\": \"Canvas/Tabs/Artifacts\"}\n{\"wait\": 0.5}\n"
                             "{\"press\": \"Canvas/Panels/Artifacts/Draw\"}\n{\"wait\": 0.5}\n");
    if (p.en.width == 0 || p.ru.width == 0) return;
    // Green has to lead both other channels by more than 40: (90, 140, 90) counts, while a grey
    // has equal channels and cannot, however bright it is.
    const auto green = [](int r, int g, int b) { return g > r + 40 && g > b + 40; };
    EXPECT_LT(share(p.en, 20, 320, 190, 370, green), 0.02) << "the draw button has lost its green";
    EXPECT_GT(changedShare(p.en, p.ru, 20, 314, 190, 342), 0.05) << "the need, in words";
}

TEST(NextGoalScreenshots, ATimeSkipSumsUpWhatItBroughtAndWhereTheHeroesStuck) {
    const LanguageShots p =
        shootInBothLanguages("time-skip-summary",
                             "{\"set\": {\"purse\": {\"gold\": \"100\"}, \"heroes\": [{\"slot\": 1, "
                             "\"lvlNow\": 20}, {\"slot\": 2, \"lvlNow\": 10}]}}\n{\"wait\": 0.5}\n"
                             "{\"press\": \"Canvas/Fight/TimeSkip\"}\n{\"wait\": 1}\n");
    if (p.en.width == 0 || p.ru.width == 0) return;
    // The bounds on g cut orange out from its neighbours: (255, 165, 0) counts, a yellower (255,
    // 215, 0) does not, and white fails on b as well.
    const auto orange = [](int r, int g, int b) { return r > 200 && g > 130 && g < 200 && b < 120; };
    EXPECT_GT(share(p.en, 70, 516, 470, 568, orange), 0.03) << "the boss they could not beat";
    EXPECT_GT(changedShare(p.en, p.ru, 70, 264, 470, 308), 0.05) << "the title";
    // The box is 180 by 90, 16200 pixels, so about 32 of them may differ before this fails; a
    // digit that changed with the language should show.
    EXPECT_LT(changedShare(p.en, p.ru, 280, 360, 460, 450), 0.002) << "the numbers";
}

TEST(NextGoalScreenshots, TheEventRulesSayWhatTheScoreGivesAndWhenItEnds) {
    const LanguageShots p =
        shootInBothLanguages("event-rules", "{\"press\": \"Canvas/Fight/Events\"}\n{\"wait\": 0.3}\n");
    if (p.en.width == 0 || p.ru.width == 0) return;
    EXPECT_GT(changedShare(p.en, p.ru, 70, 640, 490, 694), 0.03) << "the terms, in words";
}

}  // namespace
}  // namespace tenfold
