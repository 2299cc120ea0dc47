/*
 * Plays the daily boss from purchase to kill or time-out and checks what each leaves behind in
 * gold, stored keys, heroes and panels. Most tests press the real buttons, let game time run, and
 * then read the fight object, the labels and the stored values. Damage is often written straight
 * into the shared damage values, so that a boss dies quickly, survives its 30 s, or loses a
 * countable amount of HP. Gold has to be set before an attempt is bought, and time has to run
 * after a clock change before the game sees the new day. The stored attempt counter holds the
 * number of the next attempt: 1 costs 25 gold, 2 costs 50.
 */
#include "boss/BossSession.h"

#include "boss/BossRules.h"
#include "boss/BossWarning.h"
#include "combat/Attack.h"
#include "combat/Damage.h"
#include "core/FightCounters.h"
#include "core/GameSignals.h"
#include "devtools/ScenarioRunner.h"
#include "goals/QuestsLog.h"
#include "skills/AncestralStrength.h"

namespace tenfold::testing {
namespace {

using BossFight = BossSession;

TEST_F(BossFight, AncestralStrengthTapsTheBossWhileItsRoomIsShown) {
    hire(1, 25);  // the skill opens with the first hero at level 25
    setGold(1000);
    buyFirstAttempt();
    auto& skill = *rt().find("Canvas/Skills/Skill0")->getComponent<AncestralStrength>();
    ASSERT_FALSE(rt().find("Canvas/Fight")->activeInHierarchy()) << "the boss room stands in for the fight";
    const BigNum before = fight().enemyHPNow;
    skill.CastAncestralStrength();
    // Ten tenths fit into 1.05 s, at 0.1 to 1.0, and with the tap at the cast they make the 11
    // taken off kTaps; the spare 0.05 s keeps the count away from an edge.
    rt().runFor(1.05);
    EXPECT_TRUE(skill.isTapping());
    EXPECT_EQ(skill.timerSeconds, AncestralStrength::kTaps - 11) << "one tap at the cast, then one a tenth";
    EXPECT_LT(fight().enemyHPNow, before);
}

TEST_F(BossFight, ShowingTheRoomWithNothingBoughtRunsNoTimerAndNoTicks) {
    hire(1);
    hire(2);
    overwhelm();
    // Activating the room directly skips the purchase. The 40 s below outlast a 30 s attempt, so a
    // timer started by showing alone would end in a time-out, with dead heroes and a stored
    // counter.
    rt().find("Canvas/BossRoom")->setActive(true);
    rt().runFor(40.0);
    EXPECT_FALSE(fight().isFighting);
    EXPECT_FALSE(fight().isNoTime);
    EXPECT_FLOAT_EQ(fight()._timeCount, 30.0f);
    EXPECT_EQ(fight().enemyHPNow, fight().enemyHP);
    EXPECT_FALSE(game().Heroes[1].isDead);
    EXPECT_FALSE(prefs().hasKey(boss::kKillsKey));
    EXPECT_FALSE(shown(std::string(kArena) + "/TimeBar"));
}

TEST_F(BossFight, AKillRaisesTheLevelCountsTheAttemptAndOffersOneFreeRarityStep) {
    setGold(1000);
    buyFirstAttempt();
    EXPECT_EQ(gold(), 975);  // the first attempt of a day costs 25
    EXPECT_EQ(text(std::string(kArena) + "/HpBar/HpText"), "29.3k");
    int steps = 0;
    const Connection c = rt().statics<GameSignals>().freeRarityStep.connect([&] { ++steps; });
    const BigNum silver = game().money.silver;
    hire(1);
    killBoss();
    EXPECT_TRUE(fight().isDead);
    // A missing level reads as 13, so the first kill stores 14.
    EXPECT_EQ(prefs().getInt(boss::kLevelKey), 14);
    // The first attempt of the day is used up, so the counter now names the second.
    EXPECT_EQ(prefs().getInt(boss::kKillsKey), 2);
    const auto lastTry = DateTime::parseStoredText(prefs().getString(boss::kLastTryKey));
    ASSERT_TRUE(lastTry);
    // Only the dates are compared, because game time has moved on since the evening's starting
    // moment.
    EXPECT_EQ(lastTry->date(), bossEvening().date());
    EXPECT_GT(game().money.silver, silver);
    EXPECT_EQ(gameContext(rt()).get<QuestsLog>().bossDailyDeadCount, 1);
    EXPECT_EQ(slider(std::string(kArena) + "/HpBar"), 0.0f);  // the killing tick leaves the bar empty
    EXPECT_FALSE(room().bossRoomShown());
    ASSERT_TRUE(shown("Canvas/BossReward"));
    EXPECT_TRUE(press("Canvas/BossReward/Box/Take"));
    EXPECT_FALSE(shown("Canvas/BossReward"));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(shown("Canvas/RarityReward/Window")) << "the heroes serve the step with the rarity reward";
    EXPECT_EQ(rt().statics<BossRecord>().rarityStepsWaiting, 1) << "spent only by a pick";
    EXPECT_TRUE(press("Canvas/RarityReward/Window/Box/Hero0"));
    EXPECT_EQ(game().Heroes[1].rarity, 1);
    EXPECT_EQ(rt().statics<BossRecord>().rarityStepsWaiting, 0);
    // No step is waiting any more, so the signal must not be raised again and the count stays at
    // 1.
    fight().TakeRarityStep();  // a second take gives nothing
    EXPECT_EQ(steps, 1);
}

TEST_F(BossFight, AttemptsCostTwiceThePreviousOneAndANewDayBringsTheFirstPriceBack) {
    setGold(10000);
    buyFirstAttempt();
    killBoss();
    press("Canvas/BossReward/Box/Take");
    // The same day: the boss opens in its room with the buy panel at the doubled price.
    ASSERT_TRUE(press("Canvas/Tabs/Boss"));
    rt().runFor(1.0);
    EXPECT_TRUE(room().bossRoomShown());
    const std::string again = std::string(kArena) + "/BuyPanel";
    ASSERT_TRUE(shown(again));
    EXPECT_EQ(text(again + "/Again/Price"), "50");
    // The kill raised the boss to level 14, whose full HP is 46.3k against 29.3k at level 13;
    // before the purchase the left part reads 0.
    EXPECT_EQ(text(again + "/Hp"), "0 / 46.3k");
    const BigNum before = gold();
    ASSERT_TRUE(press(again + "/Again"));
    EXPECT_EQ(before - gold(), 50);
    killBoss();
    EXPECT_EQ(prefs().getInt(boss::kKillsKey), 3);
    EXPECT_EQ(text(again + "/Again/Price"), "50");  // read when the panel is shown, next time
    // The next day at 00:01.
    session->setNetworkTime(DateTime::fromCivilOrZero(2026, 12, 24, 0, 1));
    rt().runFor(3.5);  // the time service is asked every 3 s
    ASSERT_TRUE(press("Canvas/Tabs/Boss"));
    // Opening the tab on a new date puts the counter back to 1, which also brings back the panel
    // for a first attempt instead of the room.
    EXPECT_EQ(prefs().getInt(boss::kKillsKey), 1);
    EXPECT_TRUE(shown(kPanel));
    EXPECT_EQ(text(std::string(kPanel) + "/Fight/Price"), "25");
}

TEST_F(BossFight, ATimeOutKillsLivingHeroesForADayAndStopsTicksAndTaps) {
    setGold(1000);
    hire(1);
    hire(2);
    buyFirstAttempt();
    // Ticks and taps both go to zero so that the boss outlives its 30 s; the 31 s below then reach
    // the time-out.
    damage().DPS = 0;
    damage().DPC = 0;
    rt().runFor(31.0);
    EXPECT_TRUE(fight().isNoTime);
    EXPECT_FALSE(fight().isFighting);
    EXPECT_EQ(prefs().getInt(boss::kKillsKey), 2);
    // The test does not fix how many heroes die, so it asks for at least one and checks the full
    // countdown on those that did.
    int dead = 0;
    for (std::size_t s = 1; s <= 2; ++s)
        if (game().Heroes[s].isDead) {
            ++dead;
            EXPECT_EQ(game().Heroes[s].deadCallDown, boss::kDeadSeconds);
        }
    EXPECT_GE(dead, 1);
    EXPECT_FALSE(game().Heroes[0].isDead);
    // The time-out's panel says what it cost: the heroes out for a day.
    const std::string cost = text("Canvas/BossRoom/Arena/BuyPanelNoTime/Cost");
    EXPECT_EQ(cost.rfind("Out for a day: ", 0), 0u) << cost;
    // The comparison works both ways: a dead hero has to be named in the text and a living one
    // must not be.
    for (std::size_t s = 1; s <= 2; ++s)
        EXPECT_EQ(cost.find(game().Heroes[s].name) != std::string::npos, game().Heroes[s].isDead) << cost;
    EXPECT_FALSE(room().bossRoomShown());
    // Ticks and taps on the timed-out boss change nothing, and nothing is counted twice.
    const BigNum left = fight().enemyHPNow;
    // With this damage a single surviving tick or tap would show in the HP, and a kill would show
    // in the counter or the level.
    overwhelm();
    fight().PlayerAttack();
    rt().find("Canvas/BossRoom")->setActive(true);
    rt().runFor(5.0);
    EXPECT_EQ(fight().enemyHPNow, left);
    EXPECT_EQ(prefs().getInt(boss::kKillsKey), 2);
    // The level key may never have been written, so the default of 13 stands for an unchanged
    // level.
    EXPECT_EQ(prefs().getInt(boss::kLevelKey, 13), 13);
}

TEST_F(BossFight, KillingHeroesSparesTheTapHeroAndNeverKillsMoreThanLive) {
    hire(0);
    hire(1);
    hire(3);
    // Slot 2 is owned but already dead, so it must not count as a target: of the 4 kills asked
    // for, only the living slots 1 and 3 remain, hence heroCount 2 and killCount 2 in the log.
    game().Heroes[2].lvlNow = 4;
    game().Heroes[2].isDead = true;
    game().Heroes[2].deadCallDown = 100;
    fight().KillHeroes(4);
    EXPECT_FALSE(game().Heroes[0].isDead);
    EXPECT_TRUE(game().Heroes[1].isDead);
    EXPECT_TRUE(game().Heroes[3].isDead);
    EXPECT_EQ(game().Heroes[3].deadCallDown, boss::kDeadSeconds);
    EXPECT_EQ(game().Heroes[2].deadCallDown, 100);  // an already dead hero keeps its countdown
    EXPECT_TRUE(rt().log().contains("heroCount 2"));
    EXPECT_TRUE(rt().log().contains("killCount 2"));
    // With nobody left to kill the draw does not run.
    rt().log().clear();
    fight().KillHeroes(3);
    EXPECT_TRUE(rt().log().contains("killCount 0"));
    EXPECT_FALSE(rt().log().contains("Работаю!"));
}

TEST_F(BossFight, KilledHeroesLeaveTheDamageAtOnceAndTheirRowsCountDown) {
    hire(1, 50);
    RecountDPC(rt());
    ASSERT_GT(damage().DPS, 0);
    fight().KillHeroes(1);
    // No time runs between the kill and this check, so KillHeroes itself has to recount the
    // damage.
    EXPECT_EQ(damage().DPS, 0);
    rt().runFor(3.0);
    EXPECT_LT(game().Heroes[1].deadCallDown, boss::kDeadSeconds);
    EXPECT_TRUE(game().Heroes[1].isDead);
}

TEST_F(BossFight, AWindowOverTheRoomLeavesTheAttemptRunning) {
    setGold(1000);
    buyFirstAttempt();
    // Without ticks the boss cannot die during the waits, and the timer is what ends up being
    // measured.
    damage().DPS = 0;
    ASSERT_TRUE(press("Canvas/Tabs/Heroes"));
    rt().runFor(5.0);
    EXPECT_TRUE(fight().isFighting);
    EXPECT_TRUE(room().bossRoomShown());
    EXPECT_NEAR(fight()._timeCount, 25.0f, 0.3f);
    // A room left during the attempt resumes it, free, where it stood.
    room().OpenEnemyRoom();
    rt().runFor(1.0);
    ASSERT_FALSE(room().bossRoomShown());
    const float left = fight()._timeCount;
    const BigNum goldNow = gold();
    ASSERT_TRUE(press("Canvas/Tabs/Boss"));
    rt().runFor(1.0);
    EXPECT_TRUE(room().bossRoomShown());
    EXPECT_TRUE(fight().isFighting);
    EXPECT_EQ(gold(), goldNow);
    // About half of the 1 s run comes off, not all of it, because the timer stands still until the
    // room is shown again.
    EXPECT_NEAR(fight()._timeCount, left - 0.5f, 0.3f);
}

TEST_F(BossFight, ANewAttemptReplacesTheRunningTimerAndTicks) {
    setGold(1000);
    buyFirstAttempt();
    damage().DPS = 10;  // one HP a tick
    rt().runFor(3.0);
    prefs().setInt(boss::kKillsKey, 1);
    // Bought directly while the first attempt is still running, which is the case where an old
    // timer could live on beside the new one.
    fight().BuyBoss();
    const BigNum full = fight().enemyHPNow;
    rt().runFor(3.0);
    // One timer leaves 30 - 3 = 27 s; two running together would leave about 24.
    EXPECT_NEAR(fight()._timeCount, 27.0f, 0.2f);
    // Ticks every 0.1 s from 1 s after the purchase: 21 of them, from one stream only.
    EXPECT_EQ(full - fight().enemyHPNow, 21);
}

TEST_F(BossFight, ATapOfNoDamageDealsOneAndAWeakTickWithTheFirstHeroDealsOne) {
    setGold(1000);
    hire(1, 1);
    buyFirstAttempt();
    damage().DPC = 0;
    // A tick deals a tenth of DPS, here half a point, which is raised to 1 because the hero in
    // slot 1 is hired.
    damage().DPS = 5;
    const BigNum full = fight().enemyHPNow;
    fight().PlayerAttack();
    EXPECT_EQ(full - fight().enemyHPNow, 1);
    // Called by hand for exactly one tick; no game time runs here, so the regular ticks add
    // nothing to the difference.
    fight().DPS();
    EXPECT_EQ(full - fight().enemyHPNow, 2);
}

TEST_F(BossFight, TheBarIsEmptyAtATenthAndTheLabelStillShowsWhatIsLeft) {
    setGold(1000);
    buyFirstAttempt();
    damage().DPS = 0;
    // The tap of 1 leaves 2929, just under a tenth, where the bar already reads 0 while the label
    // must not.
    fight().enemyHPNow = BigNum(2930);  // a tenth of 29300
    damage().DPC = 1;
    fight().PlayerAttack();
    EXPECT_EQ(slider(std::string(kArena) + "/HpBar"), 0.0f);
    EXPECT_NE(text(std::string(kArena) + "/HpBar/HpText"), "0");
}

TEST_F(BossFight, AKillAtLevelNineHundredNinetyNineStoresTheTopAndTheTopStays) {
    // The first pair steps up to the top level, and the second shows that a kill at 1000 does not
    // go beyond it.
    for (const auto& [from, to] : {std::pair{999, 1000}, std::pair{1000, 1000}}) {
        prefs().setInt(boss::kLevelKey, from);
        // Without a stored last try, the second round starts from a first attempt again instead of
        // the same day's room.
        prefs().deleteKey(boss::kLastTryKey);
        setGold(1000);
        buyFirstAttempt();
        EXPECT_EQ(fight().lvl, from);
        overwhelm();
        // Ticks begin 1 s after a purchase, so 1.2 s leaves room for an overwhelming one to land.
        rt().runFor(1.2);
        EXPECT_EQ(prefs().getInt(boss::kLevelKey), to) << from;
        press("Canvas/BossReward/Box/Take");
    }
}

TEST_F(BossFight, ComingBackFromTheRoomGivesAMainFightBossOneTimer) {
    FightCounters& c = rt().statics<FightCounters>();
    // At this level the main fight has a boss with a timer of its own, which returning from the
    // room must start once.
    c.lvlMob = 10;
    setGold(1000);
    buyFirstAttempt();
    killBoss();
    damage().DPS = 0;
    damage().DPC = 0;
    rt().runFor(0.5);  // the main fight stands again
    Attack& attack = *rt().findComponent<Attack>();
    const float start = attack._timeCount;
    rt().runFor(2.0);
    // Two timers started together would take about 4 s off in these 2 s.
    EXPECT_NEAR(start - attack._timeCount, 2.0f, 0.15f);
}

TEST_F(BossFight, BeforeTheNetworkClockAnswersNoDayRuleActs) {
    open(std::nullopt);
    prefs().setInt(boss::kKillsKey, 4);
    // With a network clock this old date would put the counter back to 1; without one the stored 4
    // has to stay.
    prefs().setString(boss::kLastTryKey, DateTime::fromCivilOrZero(2026, 12, 1).toStoredText());
    setGold(1000);
    ASSERT_TRUE(press("Canvas/Tabs/Boss"));
    EXPECT_EQ(prefs().getInt(boss::kKillsKey), 4);
    EXPECT_EQ(text(std::string(kPanel) + "/Restart/Hours"), "--");
    // The result of the press is left unchecked: what matters is that no attempt starts and no
    // gold is spent.
    press(std::string(kPanel) + "/Fight");
    rt().runFor(1.0);
    EXPECT_FALSE(fight().isFighting);
    EXPECT_EQ(gold(), 1000);
}

TEST_F(BossFight, ThePanelShowsHpPriceDifficultyAndTheTimeToMidnight) {
    prefs().setInt(boss::kLevelKey, 20);
    rt().statics<FightCounters>().lvlMax = 26;  // the best level of the running fight
    ASSERT_TRUE(press("Canvas/Tabs/Boss"));
    const std::string p = kPanel;
    EXPECT_EQ(text(p + "/Hp/Value"), "757.4k / 757.4k");
    EXPECT_EQ(text(p + "/Level/Value"), "20");
    EXPECT_EQ(text(p + "/Difficulty/Value"), "Easy");
    EXPECT_EQ(text(p + "/Restart/Hours"), "05");
    EXPECT_EQ(text(p + "/Restart/Minutes"), "07");
    EXPECT_EQ(text(p + "/Restart/Seconds"), "09");
    rt().runFor(1.95);  // the countdown runs on between the clock's replies
    EXPECT_NE(text(p + "/Restart/Seconds"), "09");
    // 07:09 less about 2 s is still within the seventh minute, so only the seconds may change.
    EXPECT_EQ(text(p + "/Restart/Minutes"), "07");
    prefs().setInt(boss::kKillsKey, 3);
    // The price is read when the panel is shown, so it has to be closed and opened again.
    press(p + "/Close");
    press("Canvas/Tabs/Boss");
    EXPECT_EQ(text(p + "/Fight/Price"), "25");  // the stored attempt two days ago: a new day
}

TEST(BossWarningRule, ThirtySecondsOfDpsAndOfTapsAtTheRecentRate) {
    // Expected damage is 30 * dps + 30 * dpc * rate: 7, 3 and 2.5 give 210 + 225 = 435. The last
    // case checks that fractions are dropped: 30 + 0.51 gives 30, not 31.
    struct Case {
        long dps, dpc;
        double rate;
        long expected;
    } cases[] = {{100, 10, 5, 3000 + 1500}, {0, 10, 0, 0}, {7, 3, 2.5, 210 + 225}, {1, 1, 0.017, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(BossWarning::ExpectedDamage(BigNum(c.dps), BigNum(c.dpc), c.rate), BigNum(c.expected))
            << c.dps << " " << c.dpc << " " << c.rate;
}

TEST_F(BossFight, ThePanelWarnsBeforeAnAttemptThatCannotWin) {
    rt().runFor(2.0);                     // loaded and counted
    prefs().setInt(boss::kLevelKey, 20);  // 757.4k HP
    ASSERT_TRUE(press("Canvas/Tabs/Boss"));
    const std::string p = kPanel;
    EXPECT_NE(text(p + "/Warning").find("757.4k"), std::string::npos) << text(p + "/Warning");
    EXPECT_FALSE(shown(p + "/Info"));
    damage().DPS = BigNum(100000);  // 3M in 30 s
    // Nothing is pressed in between, so the open panel has to judge the new damage by itself and
    // swap the warning for the info.
    rt().runFor(1.1);
    EXPECT_EQ(text(p + "/Warning"), "");
    EXPECT_TRUE(shown(p + "/Info"));
}

TEST_F(BossFight, TheCountdownResetsThePriceOnceAtMidnightAndNeverShowsNegativeParts) {
    open(DateTime::fromCivilOrZero(2026, 12, 31, 23, 59, 58));  // the last day of a month, too
    ASSERT_TRUE(press("Canvas/Tabs/Boss"));
    // Written after the panel is open, so the reset can come only from the running countdown and
    // not from the press on the tab.
    prefs().setInt(boss::kKillsKey, 3);
    rt().runFor(3.0);
    EXPECT_EQ(prefs().getInt(boss::kKillsKey), 1);
    EXPECT_EQ(text(std::string(kPanel) + "/Restart/Hours"), "23");
    // Midnight has passed, so a second reset within the next 5 s would turn this 3 into 1 again.
    prefs().setInt(boss::kKillsKey, 3);
    rt().runFor(5.0);
    EXPECT_EQ(prefs().getInt(boss::kKillsKey), 3);
}

TEST_F(BossFight, AMissingLevelReadsThirteenOnThePanels) {
    ASSERT_FALSE(prefs().hasKey(boss::kLevelKey));
    ASSERT_TRUE(press("Canvas/Tabs/Boss"));
    EXPECT_EQ(text(std::string(kPanel) + "/Level/Value"), "13");
    EXPECT_EQ(text(std::string(kPanel) + "/Hp/Value"), "29.3k / 29.3k");
}

TEST_F(BossFight, TheSetStepReachesTheBossKeysWithinTheirRange) {
    devtools::ScenarioRunner runner(*session);
    std::string error;
    ASSERT_TRUE(runner.runLine(R"({"set": {"boss": {"BossLvl": 999, "BossKills": 4}}})", 1, error)) << error;
    EXPECT_EQ(prefs().getInt(boss::kLevelKey), 999);
    // The fight takes over the level at once, without a restart or a purchase.
    EXPECT_EQ(fight().lvl, 999);
    EXPECT_EQ(prefs().getInt(boss::kKillsKey), 4);
    // The top level is 1000, so 1001 fails the step and the earlier 999 stays stored.
    EXPECT_FALSE(runner.runLine(R"({"set": {"boss": {"BossLvl": 1001}}})", 2, error));
    EXPECT_EQ(prefs().getInt(boss::kLevelKey), 999);
}

}  // namespace
}  // namespace tenfold::testing
