// The rewarded videos of the shop: the gold tiers' cooldowns at their edges on the network clock,
// a tier paid and stamped only by an earned reward, the five time-skip videos a day and their
// refill, slots that load again after a failure, and the pause rule while a video plays.
#include "persistence/Save.h"
#include "persistence/TimeScroller.h"
#include "shop/GoldTiers.h"
#include "shop/ShopFixture.h"

namespace tenfold::testing {
namespace {

constexpr const char* kVideos = "Canvas/Panels/Videos";

class RewardedVideoTest : public ShopFixture {
public:
    DateTime networkNow() { return *tierClock(rt()); }
    std::string tierPath(std::size_t tier) {
        return std::string(kVideos) + "/Tier" + std::to_string(tier + 1);
    }
    std::string timer(std::size_t tier) {
        std::string text;
        for (const char* f : {"Days", "Hours", "Minutes", "Seconds"})
            if (SceneObject* o = rt().find(tierPath(tier) + "/Timer/" + f))
                text += (text.empty() ? "" : ":") + o->getComponent<Label>()->text;
        return text;
    }
    bool videoPlaying() { return ads().playing() != nullptr; }
};

TEST_F(RewardedVideoTest, EachGoldTierOpensExactlyWhenItsCooldownHasPassed) {
    startWithClock();
    openVideos();
    for (std::size_t tier = 0; tier < 3; ++tier) {
        const GoldTier& t = goldTiers()[tier];
        for (const bool passed : {false, true}) {
            // Stamped a minute less than the cooldown ago (3 h 59 min for the first tier), or the
            // whole cooldown ago.
            const TimeSpan ago = TimeSpan::fromMicros(t.cooldown.micros() - (passed ? 0 : 60000000));
            const std::string stamp = (networkNow() - ago).toStoredText();
            rt().prefs().setString(t.key, stamp);
            rt().runFor(1.0);  // the countdown's tick
            const BigNum gold = currency(&Money::gold);
            EXPECT_EQ(button(tierPath(tier) + "/Watch").interactable, passed) << tier;
            EXPECT_EQ(rt().find(tierPath(tier) + "/Ready")->activeSelf(), passed) << "Ready, not 00:00:00";
            EXPECT_EQ(rt().find(tierPath(tier) + "/Timer")->activeSelf(), !passed) << tier;
            button(tierPath(tier) + "/Watch").onClick.emit();  // pressed whatever it shows
            rt().frame(1.0 / 60);
            EXPECT_EQ(videoPlaying(), passed)
                << "tier " << tier << (passed ? " at" : " a second before") << " its cooldown";
            if (passed) watchToEnd();
            EXPECT_EQ(currency(&Money::gold) - gold, passed ? t.gold : 0) << tier;
            if (!passed) {
                EXPECT_EQ(stored(t.key), stamp) << "a refused press keeps the stored time";
            }
        }
    }
}

TEST_F(RewardedVideoTest, ANeverUsedTierPaysOnceItsVideoIsWatchedAndThenCountsDownFromItsCooldown) {
    startWithClock();
    openVideos();
    EXPECT_EQ(timer(0), "00:00:00");
    EXPECT_EQ(timer(2), "00:00:00:00");
    const BigNum gold = currency(&Money::gold);

    // Closed early: nothing paid, nothing stamped, the tier still open.
    ASSERT_TRUE(press(tierPath(0) + "/Watch"));
    rt().frame(1.0 / 60);
    ASSERT_TRUE(videoPlaying());
    EXPECT_FALSE(button(tierPath(0) + "/Watch").interactable) << "one view of a tier at a time";
    ASSERT_TRUE(press("Canvas/Sandbox/Video/Window/Box/Close"));
    rt().runFor(1.5);
    EXPECT_EQ(currency(&Money::gold), gold);
    EXPECT_FALSE(rt().prefs().hasKey("restartTimeLvl1"));
    EXPECT_TRUE(button(tierPath(0) + "/Watch").interactable);

    // Played out on the overlay: paid, stamped with the network moment, saved, counting down.
    ASSERT_TRUE(press(tierPath(0) + "/Watch"));
    rt().runFor(0.5);
    EXPECT_TRUE(object("Canvas/Sandbox/Video/Window").activeSelf());
    rt().runFor(ads().videoSeconds + 0.2);
    EXPECT_FALSE(object("Canvas/Sandbox/Video/Window").activeSelf());
    EXPECT_EQ(currency(&Money::gold) - gold, 5);
    EXPECT_EQ(stored("restartTimeLvl1"), networkNow().toStoredText());
    EXPECT_EQ(timer(0), "04:00:00");
    rt().runFor(1.0);
    EXPECT_EQ(timer(0), "03:59:59");
    EXPECT_EQ(timer(1), "00:00:00") << "the other tiers keep their own cooldowns";

    // A tier stamped seven days ago less an hour shows its days.
    rt().prefs().setString("restartTimeLvl3",
                           (networkNow() - TimeSpan::seconds(6 * 86400 + 23 * 3600)).toStoredText());
    rt().runFor(1.0);
    EXPECT_EQ(timer(2), "00:00:59:59");
}

TEST_F(RewardedVideoTest, NoTierIsAvailableBeforeTheNetworkClockHasAMoment) {
    session->setNetworkTime(std::nullopt);
    start();
    openVideos();
    for (std::size_t tier = 0; tier < 3; ++tier) {
        EXPECT_FALSE(button(tierPath(tier) + "/Watch").interactable);
        EXPECT_NE(timer(tier).find("--"), std::string::npos);
        button(tierPath(tier) + "/Watch").onClick.emit();
    }
    rt().frame(1.0 / 60);
    EXPECT_FALSE(videoPlaying());
}

TEST_F(RewardedVideoTest, TheTimeSkipVideosTakeTheirSlotOrAnyLoadedOneAndCountDown) {
    startWithClock();
    openVideos();
    rt().prefs().setInt("RewardedCount", 3);
    const std::string watch = std::string(kVideos) + "/TimeSkip/Watch";
    ASSERT_TRUE(press(watch));
    ASSERT_EQ(ads().shown.back(), "sandbox-rewarded-timeskip-3");
    EXPECT_EQ(rt().prefs().getInt("RewardedCount"), 2);
    EXPECT_EQ(label(std::string(kVideos) + "/TimeSkip/Count").text, "Ad, count 2");
    EXPECT_EQ(label(std::string(kVideos) + "/TimeSkip/Left").text, "2 left today") << "what the player reads";
    watchToEnd();
    EXPECT_TRUE(rt().findComponent<TimeScroller>()->isRunning()) << "the reward is a time skip";
    EXPECT_EQ(stored("RewardedCountTimer"), (now() + TimeSpan::seconds(86400)).toStoredText());
    rt().runFor(2.0);

    // Slot TT2 has no video: another loaded slot serves.
    videos().rewardedAdTT2->show();
    ads().closeVideo();
    ASSERT_TRUE(press(watch));
    EXPECT_NE(ads().shown.back(), "sandbox-rewarded-timeskip-2");
    EXPECT_EQ(rt().prefs().getInt("RewardedCount"), 1);
    ads().closeVideo();

    // With none left a press does nothing.
    rt().prefs().setInt("RewardedCount", 0);
    const auto shown = ads().shown.size();
    ASSERT_TRUE(press(watch));
    EXPECT_EQ(ads().shown.size(), shown);
}

TEST_F(RewardedVideoTest, TheAllowanceRefillsOnceLocalTimeHasPassedTheStoredMoment) {
    // The last day of a month; the refill moment is the first of the next.
    rt().manualDeviceClock()->set(DateTime::fromCivilOrZero(2026, 12, 31, 20));
    rt().prefs().setString("RewardedCountTimer", DateTime::fromCivilOrZero(2027, 1, 1, 9).toStoredText());
    rt().prefs().setInt("RewardedCount", 0);
    start();
    EXPECT_EQ(videos().videosLeft(), 0);
    rt().manualDeviceClock()->set(DateTime::fromCivilOrZero(2027, 1, 1, 8, 59, 59));
    EXPECT_EQ(videos().videosLeft(), 0);
    rt().manualDeviceClock()->set(DateTime::fromCivilOrZero(2027, 1, 1, 9, 0, 1));
    EXPECT_EQ(videos().videosLeft(), 5);

    // A first start gives five, with the refill a day away.
    rt().prefs().deleteKey("RewardedCountTimer");
    rt().prefs().deleteKey("RewardedCount");
    EXPECT_EQ(videos().videosLeft(), 5);
    EXPECT_EQ(stored("RewardedCountTimer"), (now() + TimeSpan::seconds(86400)).toStoredText());
}

TEST_F(RewardedVideoTest, SlotsThatFoundNoVideoLoadAgain) {
    ads().fillRate = 0;
    startWithClock();
    openVideos();
    for (RewardedAd* ad : videos().slots()) EXPECT_TRUE(ad->failedToLoad());
    EXPECT_FALSE(videos().ShowRewardedVideoLvl1());
    ads().fillRate = 1;
    rt().runFor(MobAdsInitialize::kReloadSeconds + 1.5);
    for (RewardedAd* ad : videos().slots()) EXPECT_TRUE(ad->isLoaded());
    EXPECT_TRUE(videos().ShowRewardedVideoLvl1());
}

TEST_F(RewardedVideoTest, APauseDoesNotQuitForAMinuteAfterAVideoStartsNorWhileTheStoreIsOpen) {
    startWithClock();
    openVideos();
    Save& save = *Save::beside(rt());
    ASSERT_TRUE(press(tierPath(0) + "/Watch"));
    rt().runFor(59.0);
    EXPECT_FALSE(save.pauseQuits());
    rt().sendPause(true);
    EXPECT_FALSE(rt().app().quitRequested());
    rt().sendPause(false);
    rt().runFor(1.5);
    EXPECT_TRUE(save.pauseQuits()) << "the video's minute is over";

    // The store open and a video's minute running out: the store's hold still stands.
    openStore();
    ASSERT_TRUE(videos().ShowRewardedVideoLvl2());
    rt().runFor(61.0);
    EXPECT_FALSE(save.pauseQuits());
    rt().sendPause(true);
    EXPECT_FALSE(rt().app().quitRequested());
    rt().sendPause(false);
    ASSERT_TRUE(press("Canvas/Panels/Store/Close"));
    EXPECT_TRUE(save.pauseQuits());
    rt().sendPause(true);
    EXPECT_TRUE(rt().app().quitRequested());
}

}  // namespace
}  // namespace tenfold::testing
