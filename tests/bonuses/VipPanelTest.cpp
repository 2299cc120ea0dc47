// The VIP panel as the player uses it: the typed exchange, its refusals, the ladder's texts, and
// the monthly reset on the network clock.
#include "bonuses/RewardsSession.h"
#include "combat/Damage.h"
#include "rewards/VipSystem.h"

namespace tenfold::testing {
namespace {

constexpr const char* kVipPanel = "Canvas/Panels/Vip";

class VipPanelTest : public RewardsSession {
public:
    VipSystem& vip() { return gameContext(rt()).get<VipSystem>(); }
    void openPanel() {
        ASSERT_TRUE(press("Canvas/Fight/Vip"));
        ASSERT_TRUE(shown(kVipPanel));
    }
    // The result tells whether the button took the press, not whether the exchange went through: a
    // refused amount also returns true, and the reason then stands in Message.
    bool exchange(const std::string& typed) {
        type(std::string(kVipPanel) + "/Amount", typed);
        return press(std::string(kVipPanel) + "/Exchange");
    }
    std::string field(const std::string& name) { return text(std::string(kVipPanel) + "/" + name); }
};

TEST_F(VipPanelTest, AnExchangeGivesGoldRaisesTheLevelRecountsAndSaves) {
    // A levelled hero gives damage to multiply; on zero the later check of before * 100 would hold
    // whatever the VIP factor did.
    game().Heroes.at(1).lvlNow = 10;
    const BigNum before = RecountDPS(rt());
    setPurse(&Money::ether, 1600);
    // Gold starts above zero so that adding can be told from overwriting: 7 + 1500 = 1507.
    setPurse(&Money::gold, 7);
    openPanel();
    EXPECT_EQ(field("Progress/Text"), "0 / 100");

    ASSERT_TRUE(exchange("1500"));
    EXPECT_EQ(purse(&Money::gold), 1507);
    EXPECT_EQ(purse(&Money::ether), 100);  // level 0 returns nothing
    EXPECT_EQ(vip().vipLvl, 5);
    EXPECT_EQ(field("Level"), "5");
    EXPECT_EQ(field("Progress/Text"), "1500 / 2000");
    EXPECT_EQ(field("Bonuses/Dps/Value"), "10K");
    EXPECT_EQ(field("Bonuses/CashBack/Value"), "1");
    EXPECT_EQ(damage().DPS, before * 100);                   // the VIP factor of level 5 counts at once
    EXPECT_EQ(prefs().getString("EtherConverted"), "1500");  // saved

    // Ether goes 100 - 100 + 1 = 1 and gold 1507 + 100 = 1607; the converted total of 1600 stays
    // below the 2000 of the next level.
    ASSERT_TRUE(exchange("100"));  // level 5 gives 1 % back
    EXPECT_EQ(purse(&Money::ether), 1);
    EXPECT_EQ(purse(&Money::gold), 1607);
}

TEST_F(VipPanelTest, ARefusedAmountSaysWhyAndChangesNothing) {
    setPurse(&Money::ether, 50);
    openPanel();
    for (const char* typed : {"-5", "1.5", "abc", "", "0"}) {
        ASSERT_TRUE(exchange(typed));
        EXPECT_FALSE(field("Message").empty()) << typed;
        EXPECT_EQ(purse(&Money::ether), 50) << typed;
        EXPECT_EQ(purse(&Money::gold), 0) << typed;
        EXPECT_EQ(vip().etherConverted, 0) << typed;
    }
    // One more than the purse holds is refused; the exact balance then goes through and clears the
    // message.
    ASSERT_TRUE(exchange("51"));
    EXPECT_FALSE(field("Message").empty());
    EXPECT_EQ(purse(&Money::ether), 50);
    ASSERT_TRUE(exchange("50"));
    EXPECT_EQ(field("Message"), "");
    EXPECT_EQ(purse(&Money::gold), 50);
}

TEST_F(VipPanelTest, TheTopLevelShowsMaximumAndReturnsTwentyPercent) {
    vip().etherConverted = 10000;
    // The total is written directly, so the level has to be brought up to it by hand before the
    // panel opens.
    vip().UpdateVipLvl();
    setPurse(&Money::ether, 1000);
    openPanel();
    EXPECT_EQ(field("Progress/Text"), "Maximum");
    ASSERT_TRUE(exchange("1000"));
    EXPECT_EQ(purse(&Money::ether), 200);
}

class VipMonthTest : public VipPanelTest {
public:
    // Left empty so that the base class does not open a game at its default moment; until a test
    // calls startAt or open there is no session.
    void SetUp() override {}
    // The values go in after open has run the load, which could otherwise put the stored ones over
    // them.
    void startAt(DateTime network, const std::string& lastTime, const char* converted) {
        open(network);
        prefs().setString("VipLastTime", lastTime);
        vip().etherConverted = BigNum::parse(converted).value();
        vip().UpdateVipLvl();
    }
};

TEST_F(VipMonthTest, TheCountdownShowsTheRestOfTheMonthAndAStoredEarlierMonthResetsTheLevel) {
    startAt(at(2027, 1, 2, 10, 0, 0), "2026-12-31 23:59:59", "4000");
    ASSERT_EQ(vip().vipLvl, 8);
    openPanel();  // the countdown's check, from the clock
    EXPECT_EQ(vip().etherConverted, 0);
    EXPECT_EQ(vip().vipLvl, 0);
    EXPECT_EQ(field("Level"), "0");
    EXPECT_EQ(prefs().getString("VipLastTime"), "2027-01-31 23:59:59");
    // From 2 January 10:00 to 31 January 23:59:59 is 29 days and almost 14 hours, of which the
    // whole hours are shown.
    EXPECT_EQ(field("Days"), "29");
    EXPECT_EQ(field("Hours"), "13");
}

TEST_F(VipMonthTest, AStoredMomentOfThisMonthLeavesTheTotal) {
    startAt(at(2026, 12, 23, 10), "2026-12-31 23:59:59", "4000");
    openPanel();
    rt().runFor(12);
    EXPECT_EQ(vip().etherConverted, 4000);
    EXPECT_EQ(vip().vipLvl, 8);
}

TEST_F(VipMonthTest, TheMonthTurnsOverWhileThePanelIsOpenAndWhileItIsClosed) {
    startAt(at(2026, 12, 31, 23, 59, 50), "2026-12-31 23:59:59", "4000");
    openPanel();
    // The 2 s run in open already count from 23:59:50, so these 12 s end at about 00:00:04, past
    // the stored 23:59:59.
    rt().runFor(12);
    EXPECT_EQ(vip().etherConverted, 0);
    EXPECT_EQ(field("Level"), "0");

    // The same at the end of January with no panel open.
    ASSERT_TRUE(press(std::string(kVipPanel) + "/Close"));
    // This opens a fresh session; 2 s pass in open and 22 s below, which leads to about 00:00:19
    // on 1 February.
    startAt(at(2027, 1, 31, 23, 59, 55), "2027-01-31 23:59:59", "300");
    rt().runFor(22);
    EXPECT_EQ(vip().etherConverted, 0);
    EXPECT_EQ(prefs().getString("VipLastTime"), "2027-02-28 23:59:59");
}

TEST_F(VipMonthTest, NothingIsResetOrStoredBeforeTheNetworkClockAnswers) {
    open(std::nullopt);
    vip().etherConverted = 4000;
    vip().UpdateVipLvl();
    openPanel();
    rt().runFor(12);
    EXPECT_EQ(vip().etherConverted, 4000);
    EXPECT_FALSE(prefs().hasKey("VipLastTime"));
    EXPECT_EQ(field("Days"), "--");
}

}  // namespace
}  // namespace tenfold::testing
