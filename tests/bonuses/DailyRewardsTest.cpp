// The daily rewards of premium items and subscriptions, collected as the player collects them.
#include "bonuses/DailyReward.h"
#include "bonuses/RewardsSession.h"
#include "core/StoreRequests.h"

namespace tenfold::testing {
namespace {

// Plays the rewards panel from ownership to payment. A test opens the game at a chosen network
// time, or with none, grants heroes, an artifact or a subscription, and presses the buttons of the
// rows that appear. The outcome is read from the rows, the purse and the stored claim dates. Some
// tests then call the panel's methods directly, to show that the refusal lies in the claim itself
// and not just in a hidden button.
constexpr const char* kPanel = "Canvas/Panels/Rewards";

class DailyRewardsTest : public RewardsSession {
public:
    // Replaces the inherited start, so each test must call open() with its own time before using
    // any other helper.
    void SetUp() override {}
    void openPanel() {
        ASSERT_TRUE(press("Canvas/Fight/Rewards"));
        ASSERT_TRUE(shown(kPanel));
    }
    std::string row(const std::string& name) { return std::string(kPanel) + "/List/" + name; }
    DailyReward& panel() { return *rt().findComponent<DailyReward>(); }
    void own(std::size_t slot) { game().Heroes.at(slot).isBoughtDonate = true; }
};

TEST_F(DailyRewardsTest, AFreshInstallOwningTheRedDragonCollectsItsRewardOnceADay) {
    open(at(2026, 12, 23, 18, 0, 0));
    own(52);
    openPanel();
    EXPECT_TRUE(shown(row("Dragon1")));
    EXPECT_FALSE(shown(row("Dragon2")));
    EXPECT_FALSE(shown(row("Star")));
    EXPECT_FALSE(shown(std::string(kPanel) + "/Empty"));

    ASSERT_TRUE(press(row("Dragon1/Claim")));
    EXPECT_EQ(purse(&Money::gold), 5);
    EXPECT_FALSE(shown(row("Dragon1")));
    EXPECT_TRUE(shown(std::string(kPanel) + "/Empty"));
    EXPECT_FALSE(shown(std::string(kPanel) + "/GetAll"));
    // Only the date part is compared, because the time of day depends on how long the presses
    // took.
    EXPECT_EQ(prefs().getString("dragon1RewardDate").substr(0, 10), "2026-12-23");
    EXPECT_EQ(text(std::string(kPanel) + "/Empty/Countdown").substr(0, 5), "05:59");
    // A stale button cannot collect twice.
    EXPECT_FALSE(panel().Claim(DailyReward::Dragon1));
    EXPECT_EQ(purse(&Money::gold), 5);
}

TEST_F(DailyRewardsTest, ARewardCollectedAt2359IsDueAgainAtMidnight) {
    // Starts 62 seconds before midnight; opening the panel and claiming use up a second or two,
    // hence the two accepted countdowns below.
    open(at(2026, 12, 31, 23, 58, 58));
    own(55);
    openPanel();
    // The last day of the month counts to the next midnight, never to a moment in the past.
    ASSERT_TRUE(press(row("God1/Claim")));
    const std::string left = text(std::string(kPanel) + "/Empty/Countdown");
    EXPECT_TRUE(left == "00:01:00" || left == "00:00:59") << left;
    // Stops a second or two short of midnight; the three seconds that follow cross it.
    rt().runFor(58);
    EXPECT_FALSE(shown(row("God1")));
    rt().runFor(3);
    EXPECT_TRUE(shown(row("God1")));
    ASSERT_TRUE(press(row("God1/Claim")));
    // Two claims of 25, one on each side of midnight.
    EXPECT_EQ(purse(&Money::gold), 50);
}

TEST_F(DailyRewardsTest, CollectAllTakesEveryDueRewardOnce) {
    open(at(2026, 12, 23, 12));
    own(55);
    openPanel();
    ASSERT_TRUE(press(std::string(kPanel) + "/GetAll"));
    EXPECT_EQ(purse(&Money::gold), 25);
    EXPECT_TRUE(prefs().hasKey("god1RewardDate"));
    EXPECT_FALSE(prefs().hasKey("dragon1RewardDate"));

    // Everything owned: the star's entities and every hero's gold, then nothing more today.
    open(at(2026, 12, 23, 12));
    // One level of this artifact is enough to make the star's row due.
    game().Artifacts.at(13).lvlNow = 1;
    for (std::size_t slot = 52; slot <= 57; ++slot) own(slot);
    openPanel();
    ASSERT_TRUE(press(std::string(kPanel) + "/GetAll"));
    EXPECT_EQ(purse(&Money::entities), 1000);
    // The sum is 140 without the 25 collected above, since the second open() began with a new
    // purse.
    EXPECT_EQ(purse(&Money::gold), 5 + 10 + 15 + 25 + 35 + 50);
    EXPECT_FALSE(shown(std::string(kPanel) + "/GetAll"));
    panel().GetAll();
    EXPECT_EQ(purse(&Money::gold), 140);
}

TEST_F(DailyRewardsTest, ASubscriptionRewardShowsOnlyWhileTheStoreReportsItActive) {
    open(at(2026, 12, 23, 12));
    setPurse(&Money::ether, 0);
    openPanel();
    EXPECT_FALSE(shown(row("EtherWeek")));
    // The row is hidden, so the claim is tried past it and must be refused.
    EXPECT_FALSE(panel().Claim(DailyReward::EtherWeek));
    EXPECT_EQ(purse(&Money::ether), 0);

    StoreRequests& store = rt().statics<StoreRequests>();
    store.activeSubscriptions.insert("week_ether");
    // Sent after the set is changed, so that the open panel finds the new subscription when it
    // looks.
    store.subscriptionsChanged.emit();
    EXPECT_TRUE(shown(row("EtherWeek")));
    EXPECT_FALSE(shown(row("GoldenWeek")));
    ASSERT_TRUE(press(row("EtherWeek/Claim")));
    EXPECT_EQ(purse(&Money::ether), 50);
    EXPECT_FALSE(panel().Claim(DailyReward::EtherWeek));  // once a day
    EXPECT_EQ(purse(&Money::ether), 50);
}

TEST_F(DailyRewardsTest, NothingIsCollectedBeforeTheNetworkClockAnswers) {
    open(std::nullopt);
    own(52);
    openPanel();
    EXPECT_FALSE(shown(row("Dragon1")));
    EXPECT_FALSE(panel().Claim(DailyReward::Dragon1));
    EXPECT_EQ(text(std::string(kPanel) + "/Empty/Countdown"), "--:--:--");
    // A refused claim must leave no date behind, or the reward would count as collected.
    EXPECT_FALSE(prefs().hasKey("dragon1RewardDate"));
}

}  // namespace
}  // namespace tenfold::testing
