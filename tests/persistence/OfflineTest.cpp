#include <gtest/gtest.h>

#include "combat/ScriptedRandom.h"
#include "persistence/OfflinePanel.h"
#include "support/AuthoredTexts.h"
#include "support/GameFixture.h"

namespace tenfold {
namespace {

using testsupport::GameSetup;
using testsupport::GameWorld;

// The game at a position with a DPS, `seconds` away, ready for the offline walk.
struct OfflineRun {
    OfflineRun(std::int32_t lvl, std::int32_t mob, const BigNum& dps, std::int32_t seconds,
               GameSetup setup = {})
        : game(std::move(setup)) {
        game.setCurrency(&Money::silver, 10);
        game.fight() = {lvl, lvl, mob};
        game.setDps(dps);
        game.save->timeInSeconds = seconds;
    }
    const OfflineReport& run() {
        game.save->Calculate();
        return game.save->offline;
    }
    GameWorld game;
};

TEST(OfflineProgress, StrongTeamKillsAtMostOneEnemyASecondPlusTheOneThatCrossesTheBudget) {
    OfflineRun r(1, 1, BigNum(1000000), 20);
    const OfflineReport& report = r.run();
    // Level 1: 9 enemies and the boss in 10 s; level 2 the same; the 21st kill crosses 20 s.
    EXPECT_EQ(report.kills, 21);
    EXPECT_EQ(r.game.fight().lvl, 3);
    EXPECT_EQ(r.game.fight().lvlMob, 2);
    // Silver: nine 1-HP enemies at 3, the 10-HP boss 3, nine 11-HP enemies at 3, the 110-HP boss 7,
    // and the crossing kill's 22-HP enemy keeps its 3.
    EXPECT_EQ(report.silver, 67);
    EXPECT_EQ(r.game.silver(), 77);
    EXPECT_EQ(report.levels, 2);
    EXPECT_EQ(report.seconds, 20);
    EXPECT_TRUE(report.ready);
}

TEST(OfflineProgress, ZeroSecondsStillWalksOneEnemy) {
    OfflineRun r(1, 1, BigNum(1000), 0);
    EXPECT_EQ(r.run().kills, 1);
    EXPECT_EQ(r.game.fight().lvlMob, 2);
    EXPECT_EQ(r.game.silver(), 13);
}

TEST(OfflineProgress, NegativeTimeWalksNothingButStillSaves) {
    OfflineRun r(7, 4, BigNum(1000), -3600);
    EXPECT_EQ(r.run().kills, 0);
    EXPECT_EQ(r.game.fight().lvl, 7);
    EXPECT_EQ(r.game.fight().lvlMob, 4);
    EXPECT_EQ(r.game.silver(), 10);
    EXPECT_EQ(r.game.store().getInt("lvlMob"), 4);
}

TEST(OfflineProgress, TeamTooWeakForTheBossRestartsTheLevelAtEnemyOne) {
    // Level 3: enemies of 22 HP take 3 s at DPS 7; the 220-HP boss needs more than 7 x 30.
    OfflineRun r(3, 1, BigNum(7), 80);
    const OfflineReport& report = r.run();
    // 9 enemies (27 s), the boss attempt (57 s), then 8 more: the 8th ends at 81 s.
    EXPECT_EQ(report.kills, 17);
    EXPECT_EQ(report.levels, 0);
    EXPECT_EQ(r.game.fight().lvl, 3);
    EXPECT_EQ(r.game.fight().lvlMob, 9);
    EXPECT_EQ(report.silver, 17 * 3);  // normal HP after the failed boss; the crossing kill pays

    OfflineRun day(3, 1, BigNum(7), 86400);
    day.run();
    EXPECT_EQ(day.game.fight().lvl, 3);
    EXPECT_GE(day.game.fight().lvlMob, 1);
    EXPECT_LE(day.game.fight().lvlMob, 10);
}

TEST(OfflineProgress, NoDamageWalksNothingReportsNothingButRefreshesAndSaves) {
    OfflineRun r(5, 3, BigNum(0), 5000);
    r.run();
    EXPECT_EQ(r.game.fight().lvl, 5);
    EXPECT_EQ(r.game.fight().lvlMob, 3);
    EXPECT_EQ(r.game.progress->silverBag, 0);  // the achievements hear nothing
    EXPECT_EQ(r.game.attack->enemyHP, Attack::EnemyBase(5) * 10);
    EXPECT_EQ(r.game.store().getInt("lvl"), 5);
}

TEST(OfflineProgress, AchievementsHearTheRunAfterTheSilverIsAdded) {
    OfflineRun r(1, 1, BigNum(1000000), 20);
    r.run();
    EXPECT_EQ(r.game.progress->demonSlayer, 21);
    EXPECT_EQ(r.game.progress->thrifty, 67);
    EXPECT_EQ(r.game.progress->silverBag, 77);  // the purse after the run, not before
}

TEST(OfflineProgress, BestLevelFollowsAndTheReportComesAfterTheSave) {
    OfflineRun r(1, 1, BigNum(1000000), 20);
    int reports = 0;
    r.game.save->onOfflineReport = [&](const OfflineReport& report) {
        ++reports;
        EXPECT_EQ(report.kills, 21);
        EXPECT_EQ(r.game.store().getInt("lvl"), 3);
    };
    r.run();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(r.game.fight().lvlMax, 3);
    EXPECT_EQ(r.game.store().getInt("lvlMaxHave"), 3);
}

TEST(OfflineProgress, FromLevel105EveryKillMayDropEntities) {
    auto alwaysDrop = [] {
        auto random = std::make_unique<testing::ScriptedRandom>();
        random->queue.assign(100, 0);  // every one-in-three draw wins
        GameSetup setup;
        setup.random = std::move(random);
        return setup;
    };
    OfflineRun high(105, 1, pow(BigNum(10), 100), 20, alwaysDrop());
    high.run();
    ASSERT_EQ(high.game.fight().lvl, 107);
    // The 5th enemy and the boss of levels 105 and 106, one entity each.
    EXPECT_EQ(static_cast<BigNum>(high.game.info->money.entitiesInactive), 4);
    EXPECT_EQ(high.game.progress->entitiesEvent, 4);
    EXPECT_EQ(high.game.store().getInt("isEntitiesDrop"), 106);
    EXPECT_EQ(high.game.store().getInt("isEntitiesDropBoss"), 106);

    OfflineRun low(95, 1, pow(BigNum(10), 100), 20, alwaysDrop());
    low.run();
    EXPECT_EQ(static_cast<BigNum>(low.game.info->money.entitiesInactive), 0);
    EXPECT_FALSE(low.game.store().hasKey("isEntitiesDrop"));
}

TEST(OfflineProgress, DamagedLevelOrEnemyNumberCountsAsOne) {
    struct Case {
        std::int32_t lvl, mob, lvlAfter, mobAfter;
    } cases[] = {{0, 1, 1, 2}, {-5, 3, 1, 4}, {4, 11, 4, 2}, {4, 0, 4, 2}, {2000000000, 5, 1, 6}};
    for (const Case& c : cases) {
        OfflineRun r(c.lvl, c.mob, BigNum(1000), 0);
        EXPECT_EQ(r.run().kills, 1) << c.lvl << "/" << c.mob;
        EXPECT_EQ(r.game.fight().lvl, c.lvlAfter) << c.lvl << "/" << c.mob;
        EXPECT_EQ(r.game.fight().lvlMob, c.mobAfter) << c.lvl << "/" << c.mob;
    }
}

TEST(OfflinePanel, OpensOnlyWhenTheTimeAwayBroughtSomething) {
    Runtime rt;
    testsupport::useAuthoredTexts(rt);
    SceneObject& o = rt.createObject("OfflinePanel", nullptr, false);
    OfflinePanel& panel = o.addComponent<OfflinePanel>();
    panel.panel = &o;
    panel.kills = &o.addChild("Kills").addComponent<Label>();
    panel.levels = &o.addChild("Levels").addComponent<Label>();
    panel.silver = &o.addChild("Silver").addComponent<Label>();
    panel.title = &o.addChild("Title").addComponent<Label>();

    OfflineReport nothing;
    nothing.ready = true;
    nothing.seconds = -20;
    panel.Show(nothing);
    EXPECT_FALSE(o.activeSelf());

    OfflineReport some;
    some.ready = true;
    some.seconds = 86400;
    some.kills = 123;
    some.levels = 4;
    some.silver = 12345;
    panel.Show(some);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(panel.kills->text, "123");
    EXPECT_EQ(panel.levels->text, "+4");
    EXPECT_EQ(panel.silver->text, "12.3k");
    EXPECT_EQ(panel.title->text, "Away for 24:00:00");
    testsupport::useAuthoredTexts(rt, 1);
    panel.Show(some);
    EXPECT_EQ(panel.title->text, "Вас не было 24:00:00");
    panel.Close();
    EXPECT_FALSE(o.activeSelf());

    // A walk that lost to a boss says where; a time skip's summary has its own title.
    panel.stuck = &o.addChild("Stuck", false).addComponent<Label>();
    panel.Show(some);
    EXPECT_FALSE(panel.stuck->object().activeSelf());
    some.stuckAtBoss = 13;
    some.timeSkip = true;
    some.seconds = 14400;
    panel.Show(some);
    EXPECT_TRUE(panel.stuck->object().activeSelf());
    EXPECT_EQ(panel.stuck->text, "Застряли на боссе уровня 13: прокачайте героев");
    EXPECT_EQ(panel.title->text, "Пропуск времени: 04:00:00");
    testsupport::useAuthoredTexts(rt, 0);
    panel.Show(some);
    EXPECT_EQ(panel.stuck->text, "Stuck at the level 13 boss: level up your heroes");
}

}  // namespace
}  // namespace tenfold
