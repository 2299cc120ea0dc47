// The VIP, gift, reward, boost and offer panels as the client draws them, in both languages. The
// pictures stay in the build folder.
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

std::string lines(std::initializer_list<const char*> steps) {
    std::string s = R"({"clock": {"local": "2026-12-23 20:15:00", "network": "2026-12-23-20-15-00"}})"
                    "\n"
                    R"({"wait": 4})"
                    "\n";
    for (const char* step : steps) s += std::string(step) + "\n";
    return s;
}

// An exchange that reached VIP 5, then a refused amount with its message.
const std::string kVip = lines({
    R"({"set": {"purse": {"ether": "2500", "gold": "120"}}})",
    R"({"press": "Canvas/Fight/Vip"})",
    R"({"type": {"path": "Canvas/Panels/Vip/Amount", "text": "1600"}})",
    R"({"press": "Canvas/Panels/Vip/Exchange"})",
    R"({"type": {"path": "Canvas/Panels/Vip/Amount", "text": "12.5"}})",
    R"({"press": "Canvas/Panels/Vip/Exchange"})",
    R"({"wait": 1.5})",
});
// Three days taken, the fourth taken now: the countdown to midnight runs.
const std::string kGifts = lines({
    R"({"set": {"dailyGift": {"DailyGift": 3}}})",
    R"({"press": "Canvas/Fight/Gifts"})",
    R"({"press": "Canvas/Panels/Gifts/Take"})",
    R"({"wait": 1.5})",
});
const std::string kRewards = lines({
    R"({"set": {"heroes": [{"slot": 52, "isBoughtDonate": true, "lvlNow": 1}, {"slot": 55, "isBoughtDonate": true, "lvlNow": 1}], "artifacts": [{"index": 13, "lvlNow": 1}]}})",
    R"({"wait": 5})",  // the achievement toasts of the heroes' damage go by
    R"({"press": "Canvas/Fight/Rewards"})",
    R"({"wait": 0.5})",
});
const std::string kRewardsTaken = kRewards + R"({"press": "Canvas/Panels/Rewards/GetAll"})"
                                             "\n"
                                             R"({"wait": 1.5})"
                                             "\n";
const std::string kBoosts = lines({
    R"({"set": {"purse": {"gold": "100"}}})",
    R"({"press": "Canvas/Fight/Boosts"})",
    R"({"press": "Canvas/Panels/Boosts/Money/Buy"})",
    R"({"wait": 1.5})",
});
// Past level 25 the first offer opens by itself, with its button under the time skip.
const std::string kOffer = lines({
    R"({"set": {"offers": {"Encouragement2": 1}, "fight": {"lvl": 30, "lvlMax": 30}}})",
    R"({"wait": 6})",
});

// One frame after the script in a fresh profile of the language; the client must end well.
PngImage shootIn(const std::string& name, const std::string& script, int language) {
    EXPECT_EQ(runInLanguage(name, script, language), 0) << name;
    return loadScreenshot(name);
}

const auto kRewardsGreen = [](int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; };
const auto kGolden = [](int r, int g, int b) { return r > 200 && g > 150 && b < 120; };

TEST(RewardsScreenshotTest, TheVipPanelWithItsLadderSliderAndExchange) {
    const PngImage en = shootIn("vip-en", kVip, 0), ru = shootIn("vip-ru", kVip, 1);
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(ru.height, 960);
    EXPECT_GT(share(en, 24, 262, 360, 288, kGolden), 0.3) << "the slider is not three quarters full";
    EXPECT_GT(share(en, 24, 510, 520, 660, kGolden), 0.02) << "the ladder's reached levels are not lit";
    EXPECT_GT(share(en, 340, 702, 510, 748, kRewardsGreen), 0.3) << "no exchange button";
    EXPECT_GT(changedShare(en, ru, 20, 160, 520, 860), 0.01);
}

TEST(RewardsScreenshotTest, TheGiftCalendarWithTheCountdownToMidnight) {
    const PngImage en = shootIn("gifts-en", kGifts, 0), ru = shootIn("gifts-ru", kGifts, 1);
    ASSERT_EQ(en.width, 540);
    EXPECT_GT(changedShare(en, ru, 20, 160, 520, 540), 0.005);
}

TEST(RewardsScreenshotTest, TheDailyRewardsBeforeAndAfterCollectingThem) {
    const PngImage due = shootIn("rewards-en", kRewards, 0), taken = shootIn("rewards-ru", kRewardsTaken, 1);
    ASSERT_EQ(due.width, 540);
    EXPECT_GT(share(due, 420, 220, 520, 360, kRewardsGreen), 0.2) << "no collect buttons";
    EXPECT_LT(share(taken, 420, 220, 520, 360, kRewardsGreen), 0.05) << "the rows stayed after collect-all";
}

TEST(RewardsScreenshotTest, TheBoostsAndAnOffer) {
    const PngImage boosts = shootIn("boosts-en", kBoosts, 0);
    ASSERT_EQ(boosts.width, 540);
    const PngImage offer = shootIn("offer-ru", kOffer, 1);
    ASSERT_EQ(offer.width, 540);
    EXPECT_GT(share(offer, 100, 400, 260, 450, kRewardsGreen), 0.3) << "the offer's buy button";
}

}  // namespace
}  // namespace tenfold
