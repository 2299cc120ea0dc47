// The offers at their milestones, the one-time encouragement, the four-hour boosts and the bought
// time skip, pressed as the player presses them.
#include "bonuses/RewardsSession.h"
#include "combat/Damage.h"
#include "core/NetworkClockReader.h"
#include "core/StoreRequests.h"
#include "persistence/TimeScroller.h"
#include "rewards/Bonuses.h"
#include "rewards/Sales.h"

namespace tenfold::testing {
namespace {

// Drives the offers and the boosts of a game already opened by the inherited set-up. Offers follow
// stored progress: a test writes the best level or the elevations, then lets the game run for a
// few seconds or calls CheckSales(), and looks at the pop-ups and the small buttons over the
// fight. Boosts follow a stored purchase moment, from which CheckBonuses() works out whether they
// still run. Tests backdate that moment instead of playing for four hours. Both systems read the
// preferences, so values must be written before the check that should see them.
constexpr const char* kOffers = "Canvas/Fight/Offers";
constexpr const char* kBoosts = "Canvas/Panels/Boosts";

class OffersTest : public RewardsSession {
public:
    // Looked up on each call, so no test keeps a reference across a scene load.
    Sales& sales() { return gameContext(rt()).get<Sales>(); }
    std::string offer(const std::string& name) { return std::string(kOffers) + "/" + name; }
};

TEST_F(OffersTest, TheEncouragementOpensAfterTheStartAndPaysOnce) {
    EXPECT_FALSE(shown(offer("Encouragement")));  // not over a game that is still loading
    // Gives the game time to make its own first check after the start; the test does not call it
    // here.
    rt().runFor(3.5);
    ASSERT_TRUE(shown(offer("Encouragement")));
    ASSERT_TRUE(press(offer("Encouragement/Take")));
    EXPECT_EQ(purse(&Money::gold), 300);
    EXPECT_FALSE(shown(offer("Encouragement")));
    EXPECT_EQ(prefs().getInt(Sales::kEncouragementKey), 1);
    // Another check must find the stored 1 and leave the pop-up closed.
    sales().CheckSales();
    EXPECT_FALSE(shown(offer("Encouragement")));
}

TEST_F(OffersTest, AnOfferPopsUpOnceAtItsMilestoneAndItsButtonFollowsTheRules) {
    // Marks the encouragement as taken, so that only the offers can open a pop-up.
    prefs().setInt(Sales::kEncouragementKey, 1);
    // Far enough for the first offer but not for the second, which the reload test brings up with
    // level 60.
    prefs().setInt("lvlMaxHave", 26);
    rt().runFor(3.5);
    EXPECT_TRUE(shown(offer("Sale1")));
    EXPECT_TRUE(shown("Canvas/Fight/Sale1"));
    EXPECT_FALSE(shown("Canvas/Fight/Sale2"));
    EXPECT_EQ(prefs().getInt("sale1"), 1);
    ASSERT_TRUE(press(offer("Sale1/Later")));
    sales().CheckSales();
    EXPECT_FALSE(shown(offer("Sale1")));  // once per installation
    EXPECT_TRUE(shown("Canvas/Fight/Sale1"));
    // The stored mark stops only the automatic pop-up; the player can still open it from the
    // button.
    ASSERT_TRUE(press("Canvas/Fight/Sale1"));
    EXPECT_TRUE(shown(offer("Sale1")));

    // After the first elevation the third offer takes the first one's place.
    game().elevations = 1;
    sales().CheckSales();
    EXPECT_FALSE(shown("Canvas/Fight/Sale1"));
    // The pop-up was reopened just above, so the check has to close it as well as hide its button.
    EXPECT_FALSE(shown(offer("Sale1")));
    EXPECT_TRUE(shown("Canvas/Fight/Sale3"));
    EXPECT_TRUE(shown(offer("Sale3")));
}

TEST_F(OffersTest, TheOffersFollowTheObjectsOfAReloadedScene) {
    prefs().setInt(Sales::kEncouragementKey, 1);
    prefs().setInt("lvlMaxHave", 60);
    rt().runFor(3.5);
    ASSERT_TRUE(shown("Canvas/Fight/Sale2"));
    // Replaces the scene's objects while the stored progress stays. The offers must find the new
    // button, since the one shown before is gone.
    rt().loadScene(1);
    rt().runFor(1.0);
    ASSERT_FALSE(shown("Canvas/Fight/Sale2"));  // the new scene's button, hidden as authored
    sales().CheckSales();
    EXPECT_TRUE(shown("Canvas/Fight/Sale2"));
    EXPECT_FALSE(shown(offer("Sale2")));  // its pop-up opened once already

    // The boost timers are the new scene's too.
    setPurse(&Money::gold, 20);
    // Bought without opening a panel, so the timer has to be found in the new scene by the boost
    // itself.
    gameContext(rt()).get<Bonuses>().BuyMoneyBonus();
    EXPECT_TRUE(shown("Canvas/Fight/BoostTimers/Money"));
}

TEST_F(OffersTest, AnOfferButtonAsksTheStoreForItsProduct) {
    prefs().setInt(Sales::kEncouragementKey, 1);
    prefs().setInt("lvlMaxHave", 26);
    rt().runFor(3.5);
    ASSERT_TRUE(rt().statics<StoreRequests>().served());  // the shop serves the store
    std::string asked;
    // Listens in on the purchase request, to check which product id the button sends.
    Connection heard = rt().statics<StoreRequests>().purchase.connect([&](std::string id) { asked = id; });
    ASSERT_TRUE(press(offer("Sale1/Buy")));
    EXPECT_EQ(asked, "sale_1");
    EXPECT_EQ(text(offer("Sale1/Message")), "");
}

class BoostsTest : public RewardsSession {
public:
    Bonuses& bonuses() { return gameContext(rt()).get<Bonuses>(); }
    void openPanel() {
        ASSERT_TRUE(press("Canvas/Fight/Boosts"));
        ASSERT_TRUE(shown(kBoosts));
    }
    // value() throws when there is no network time, so the helpers built on it need a game opened
    // with a clock.
    DateTime now() { return networkMoment(rt()).value(); }  // the clock the boosts read
    // Pretends the boost was bought that many seconds ago and checks at once, so the flags are up
    // to date when it returns.
    void boughtAgo(const char* key, std::int64_t seconds) {
        prefs().setString(key, (now() - TimeSpan::seconds(seconds)).toStoredText());
        bonuses().CheckBonuses();
    }
};

TEST_F(BoostsTest, ABoughtSilverBoostRunsForFourHours) {
    setPurse(&Money::gold, 25);
    openPanel();
    ASSERT_TRUE(press(std::string(kBoosts) + "/Money/Buy"));
    EXPECT_EQ(purse(&Money::gold), 5);
    EXPECT_TRUE(bonuses().moneyBonus);  // at once, not at the next check
    EXPECT_TRUE(shown("Canvas/Fight/BoostTimers/Money"));
    EXPECT_EQ(text(std::string(kBoosts) + "/Money/Time").substr(0, 5), "03:59");

    // 14340 seconds have passed out of 14400, so one minute is left.
    boughtAgo(Bonuses::kMoneyKey, 3 * 3600 + 59 * 60);
    EXPECT_TRUE(bonuses().moneyBonus);
    // At exactly four hours the boost is already over.
    boughtAgo(Bonuses::kMoneyKey, 4 * 3600);
    EXPECT_FALSE(bonuses().moneyBonus);
    EXPECT_FALSE(shown("Canvas/Fight/BoostTimers/Money"));
    EXPECT_EQ(find("Canvas/Fight/BoostTimers/Money")->getComponent<Image>()->fillAmount, 0.0f);

    // Too little gold buys nothing.
    ASSERT_TRUE(press(std::string(kBoosts) + "/Money/Buy"));
    // The first boost took 20 of the 25 gold; the 5 left must survive the refused purchase.
    EXPECT_EQ(purse(&Money::gold), 5);
    EXPECT_FALSE(bonuses().moneyBonus);
}

TEST_F(BoostsTest, TheDamageBoostDoublesDamageAtOnceAndRecountsWhenItEnds) {
    game().Heroes.at(1).lvlNow = 10;
    // The level was written straight into the hero, so damage is recounted here to get a base that
    // includes it.
    const BigNum base = RecountDPS(rt());
    ASSERT_GT(base, 0);
    setPurse(&Money::gold, 20);
    openPanel();
    ASSERT_TRUE(press(std::string(kBoosts) + "/Dps/Buy"));
    EXPECT_TRUE(bonuses().dpsBonus);
    EXPECT_EQ(damage().DPS, base * 2);
    // The test asks for no recount after this; the check that ends the boost must bring the damage
    // back to base.
    boughtAgo(Bonuses::kDpsKey, 4 * 3600);
    EXPECT_FALSE(bonuses().dpsBonus);
    EXPECT_EQ(damage().DPS, base);
}

TEST_F(BoostsTest, NoBoostIsSoldBeforeTheNetworkClockAnswers) {
    // Opens the game again, this time without a network time, in place of the one from the set-up.
    open(std::nullopt);
    setPurse(&Money::gold, 20);
    bonuses().BuyDpsBonus();
    EXPECT_EQ(purse(&Money::gold), 20);
    EXPECT_FALSE(prefs().hasKey(Bonuses::kDpsKey));
    // Lets the game's own updates run, which must not store a purchase moment either.
    rt().runFor(4);
    EXPECT_FALSE(prefs().hasKey(Bonuses::kDpsKey));
}

TEST_F(BoostsTest, TheBoughtTimeSkipChargesOnlyWhenItRuns) {
    // One gold short: the button still accepts the press, but nothing is charged.
    setPurse(&Money::gold, 19);
    openPanel();
    ASSERT_TRUE(press(std::string(kBoosts) + "/TimeSkip/Buy"));
    EXPECT_EQ(purse(&Money::gold), 19);
    setPurse(&Money::gold, 20);
    ASSERT_TRUE(press(std::string(kBoosts) + "/TimeSkip/Buy"));
    EXPECT_EQ(purse(&Money::gold), 0);
    // The 20 gold is gone and the skip is under way, so the charge and the start go together.
    EXPECT_TRUE(rt().findComponent<TimeScroller>()->isRunning());
}

}  // namespace
}  // namespace tenfold::testing
