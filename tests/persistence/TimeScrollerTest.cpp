#include <gtest/gtest.h>

#include "persistence/OfflinePanel.h"
#include "persistence/TimeScroller.h"
#include "support/GameFixture.h"

namespace tenfold {
namespace {

using testsupport::GameWorld;

// The game with a time-skip button's component and its wait screen, as the shop has them.
class TimeSkip : public ::testing::Test {
public:
    TimeSkip() {
        SceneObject& shop = game.rt.createObject("Shop");
        waitScreen = &game.rt.createObject("WaitScreen", nullptr, false);
        scroller = &shop.addComponent<TimeScroller>();
        scroller->waitScreen = waitScreen;
        scroller->attack = game.attack;
        game.setCurrency(&Money::silver, 10);
    }
    void at(std::int32_t lvl, std::int32_t mob, const BigNum& dps) {
        game.fight() = {lvl, lvl, mob};
        game.setDps(dps);
    }
    void finish() { game.rt.runFor(0.6); }

    GameWorld game;
    SceneObject* waitScreen = nullptr;
    TimeScroller* scroller = nullptr;
};

TEST_F(TimeSkip, CostsTwentyGoldAndCoversTheFightWithTheWaitScreen) {
    at(1, 1, BigNum(1000000));
    game.setCurrency(&Money::gold, 19);
    scroller->CalculateForMoney();
    EXPECT_EQ(static_cast<BigNum>(game.info->money.gold), 19);
    EXPECT_EQ(game.quests->timeScrollerCount, 0);
    EXPECT_FALSE(scroller->isRunning());

    game.setCurrency(&Money::gold, 25);
    scroller->CalculateForMoney();
    EXPECT_EQ(static_cast<BigNum>(game.info->money.gold), 5);
    EXPECT_EQ(game.quests->timeScrollerCount, 1);
    EXPECT_TRUE(waitScreen->activeSelf());
    game.rt.runFor(0.3);
    EXPECT_EQ(game.fight().lvl, 1);  // the result lands after the second quarter second
    finish();
    EXPECT_FALSE(waitScreen->activeSelf());
    EXPECT_FALSE(scroller->isRunning());
    EXPECT_GT(game.fight().lvl, 1);
    EXPECT_EQ(game.store().getInt("lvl"), game.fight().lvl);
}

TEST_F(TimeSkip, WeakTeamFacesTheLiveBossAndKeepsItsHpUntilABossDies) {
    // Level 3 at DPS 10: the first nine enemies have the model's 22 HP (2 s each); the boss has the
    // live fight's 400 HP, out of reach of 10 x 30, and every enemy after it has 40 HP (4 s each).
    // 48 s, then 217 rounds of 66 s reach 14370 s; the 8th enemy of the next round crosses 14400 s
    // and counts without its silver.
    at(3, 1, BigNum(10));
    ASSERT_TRUE(scroller->Calculate());
    finish();
    EXPECT_EQ(game.fight().lvl, 3);
    EXPECT_EQ(game.fight().lvlMob, 9);
    EXPECT_EQ(game.progress->demonSlayer, 9 + 217 * 9 + 8);
    EXPECT_EQ(game.progress->thrifty, (9 + 217 * 9 + 7) * 3);
    EXPECT_EQ(game.silver(), 10 + (9 + 217 * 9 + 7) * 3);
    EXPECT_EQ(game.progress->silverBag, 10);  // heard before the silver was added
}

TEST_F(TimeSkip, EndsWithASummaryOfLevelsKillsAndSilverAndTheBossItCouldNotBeat) {
    SceneObject& o = game.rt.createObject("Summary", nullptr, false);
    OfflinePanel& panel = o.addComponent<OfflinePanel>();
    panel.panel = &o;
    panel.kills = &o.addChild("Kills").addComponent<Label>();
    panel.levels = &o.addChild("Levels").addComponent<Label>();
    panel.stuck = &o.addChild("Stuck", false).addComponent<Label>();
    scroller->summary = &panel;
    at(3, 1, BigNum(10));  // as above: the level 3 boss is out of reach
    ASSERT_TRUE(scroller->Calculate());
    finish();
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(panel.kills->text, std::to_string(9 + 217 * 9 + 8));
    EXPECT_EQ(panel.levels->text, "+0");
    EXPECT_TRUE(panel.stuck->object().activeSelf());
    EXPECT_NE(panel.stuck->text.find('3'), std::string::npos);

    o.setActive(false);
    at(1, 1, pow(BigNum(10), 1000));  // a team that beats every boss it meets
    ASSERT_TRUE(scroller->Calculate());
    finish();
    EXPECT_TRUE(o.activeSelf());
    EXPECT_FALSE(panel.stuck->object().activeSelf());
    EXPECT_NE(panel.levels->text, "+0");
}

TEST_F(TimeSkip, TheBossTimeOfTheSkipDecidesWhichBossDies) {
    at(3, 10, BigNum(10));
    scroller->timeBoss = 40;  // 10 x 40 reaches the live boss's 400 HP
    ASSERT_TRUE(scroller->Calculate());
    finish();
    EXPECT_GT(game.fight().lvl, 3);
}

TEST_F(TimeSkip, StrongTeamGainsAtMostOneKillASecondOverFourHours) {
    at(1, 1, pow(BigNum(10), 1000));
    scroller->Calculate();
    finish();
    EXPECT_EQ(game.progress->demonSlayer, 14401);
    EXPECT_EQ(game.fight().lvl, 1441);
    EXPECT_EQ(game.fight().lvlMob, 2);
    EXPECT_EQ(game.fight().lvlMax, 1441);
    EXPECT_EQ(game.attack->enemyHP, Attack::EnemyBase(1441) * 10);
}

TEST_F(TimeSkip, NoDamageStillCountsReportsAndSaves) {
    at(6, 4, BigNum(0));
    scroller->Calculate();
    finish();
    EXPECT_EQ(game.fight().lvl, 6);
    EXPECT_EQ(game.fight().lvlMob, 4);
    EXPECT_EQ(game.quests->timeScrollerCount, 1);
    EXPECT_EQ(game.progress->silverBag, 10);  // told of 0 kills and 0 silver
    EXPECT_EQ(game.progress->demonSlayer, 0);
    EXPECT_EQ(game.store().getInt("lvlMob"), 4);
}

TEST_F(TimeSkip, OneAtATime) {
    at(1, 1, pow(BigNum(10), 1000));
    game.setCurrency(&Money::gold, 100);
    EXPECT_TRUE(scroller->Calculate());
    EXPECT_FALSE(scroller->Calculate());
    scroller->CalculateForMoney();
    EXPECT_EQ(static_cast<BigNum>(game.info->money.gold), 100);  // refused, so not paid
    EXPECT_EQ(game.quests->timeScrollerCount, 1);
    finish();
    EXPECT_EQ(game.progress->demonSlayer, 14401);
    EXPECT_TRUE(scroller->Calculate());  // free again once the first has ended
}

TEST_F(TimeSkip, HidingTheButtonEndsARunningSkipWithoutItsResult) {
    at(1, 1, BigNum(1000000));
    scroller->Calculate();
    scroller->object().setActive(false);
    EXPECT_FALSE(scroller->isRunning());
    EXPECT_FALSE(waitScreen->activeSelf());
    finish();
    EXPECT_EQ(game.fight().lvl, 1);
    EXPECT_FALSE(scroller->Calculate());  // nothing starts on a hidden object
    game.setCurrency(&Money::gold, 20);
    scroller->CalculateForMoney();
    EXPECT_EQ(static_cast<BigNum>(game.info->money.gold), 20);
}

}  // namespace
}  // namespace tenfold
