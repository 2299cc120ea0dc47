/*
 * Checks one rule at a time how the switches in WalkRules change a fight walk and what granting
 * its result does to the game. Two tables drive the tests, and each row runs twice, with its rule
 * off and then on, with a new game and new rules for each run. The first test looks at what run()
 * returns; the second hands that result to grant() and reads the purse, the achievement counters
 * and the fight position back from the game.
 */
#include <gtest/gtest.h>

#include <functional>

#include "persistence/FightWalk.h"
#include "support/GameFixture.h"

namespace tenfold {
namespace {

using testsupport::GameWorld;

// Enemies of the walk's model: level 1 has 1 HP, level 3 has 22 HP and a boss of 220; the live
// fight's boss of level 3 has 400 HP. With nothing owned a kill pays HP / 15 silver, at least 3.
struct Outcome {
    std::int32_t lvl, mob, kills;
    std::int64_t seconds;
    long silver;
};

void expectOutcome(const WalkResult& r, const Outcome& o, const std::string& what) {
    EXPECT_EQ(r.lvl, o.lvl) << what;
    EXPECT_EQ(r.mob, o.mob) << what;
    EXPECT_EQ(r.kills, o.kills) << what;
    EXPECT_EQ(r.seconds, o.seconds) << what;
    EXPECT_EQ(r.silver, o.silver) << what;
}

TEST(FightWalk, EachRuleChangesTheWalkAsItSays) {
    struct Start {
        std::int32_t lvl, mob;
        long dps;
        // Even a budget of 0 lets one fight take place, which isolates a single kill or boss
        // attempt.
        std::int64_t budget;
    };
    struct Case {
        const char* rule;
        Start start;
        Outcome off, on;
        // Called for the off run too, so a row can fix both values itself: at DPS 7, 30 seconds
        // deal 210 damage and 32 deal 224, on either side of the boss's 220 HP.
        std::function<void(WalkRules&, bool)> set;
    };
    const Case cases[] = {
        {"bossReachSeconds 32: DPS 7 reaches the 220-HP boss",
         {3, 10, 7, 0},
         {3, 1, 0, 30, 0},
         {4, 1, 1, 31, 14},
         [](WalkRules& r, bool on) { r.bossReachSeconds = on ? 32 : 30; }},
        {"liveBossHp: the boss has 400 HP, beyond DPS 10 x 30",
         {3, 10, 10, 0},
         {4, 1, 1, 22, 14},
         {3, 1, 0, 30, 0},
         [](WalkRules& r, bool on) { r.liveBossHp = on; }},
        {"failedBossSetsLevelHp: enemy 1 after the live boss has 40 HP, 4 s",
         {3, 10, 10, 31},
         {3, 2, 1, 32, 0},
         {3, 2, 1, 34, 0},
         [](WalkRules& r, bool on) {
             // Needed in both runs: a tenth of the live boss is 40 HP, which differs from the
             // normal 22. The failed attempt uses 30 of the 31 seconds, so one more enemy is
             // fought and the walk ends at 32 or 34.
             r.liveBossHp = true;
             r.failedBossSetsLevelHp = on;
         }},
        {"failedBossSetsLevelHp without the live boss: a tenth of the boss is the normal HP",
         {3, 10, 7, 31},
         {3, 2, 1, 33, 0},
         {3, 2, 1, 33, 0},
         [](WalkRules& r, bool on) { r.failedBossSetsLevelHp = on; }},
        {"crossingKillPays: the one kill past a budget of 0 keeps its 3 silver",
         {1, 1, 1000, 0},
         {1, 2, 1, 1, 0},
         {1, 2, 1, 1, 3},
         [](WalkRules& r, bool on) { r.crossingKillPays = on; }},
    };
    // bossSilverAtNewLevel only changes the level handed to DropSilver, which does not use it.
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            GameWorld game;
            WalkRules rules;
            rules.budgetSeconds = c.start.budget;
            c.set(rules, on);
            BigNum hpPow, hpFraction, hpMob;
            FightWalk walk(rules, *game.drop, {c.start.lvl, c.start.lvl, c.start.mob}, BigNum(c.start.dps),
                           hpPow, hpFraction, hpMob);
            expectOutcome(walk.run(), on ? c.on : c.off, std::string(c.rule) + (on ? " (on)" : " (off)"));
        }
    }
}

TEST(FightWalk, GrantOrdersThePurseAndTheAchievementsAsTheRulesSay) {
    // The purse holds 10; with damage the walk's one kill pays 3.
    struct Case {
        const char* rule;
        long dps;
        // An expected 0 means the achievements were not told at all, since the purse they would
        // see holds at least 10.
        long silverBagOff, silverBagOn;
        long demonSlayerOff, demonSlayerOn;
        std::function<void(WalkRules&, bool)> set;
    };
    const Case cases[] = {
        {"achievementsFirst: the silver bag sees the purse before the kill's silver", 1000, 13, 10, 1, 1,
         [](WalkRules& r, bool on) { r.achievementsFirst = on; }},
        {"reportsWithoutDamage: the empty run still reaches the achievements", 0, 0, 10, 0, 0,
         [](WalkRules& r, bool on) { r.reportsWithoutDamage = on; }},
    };
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            const std::string what = std::string(c.rule) + (on ? " (on)" : " (off)");
            GameWorld game;
            game.setCurrency(&Money::silver, 10);
            WalkRules rules;
            // The walk's single kill is the one that crosses the budget. Without this rule it
            // would pay nothing, and the purse would read 10 both before and after the grant.
            rules.crossingKillPays = true;
            c.set(rules, on);
            BigNum hpPow, hpFraction, hpMob;
            FightWalk walk(rules, *game.drop, {1, 1, 1}, BigNum(c.dps), hpPow, hpFraction, hpMob);
            const WalkResult result = walk.run();
            walk.grant(game.rt, game.attack, result);
            // The same for both settings: the rules decide when or whether the achievements see
            // the purse, not what is paid into it.
            EXPECT_EQ(game.silver(), 10 + result.silver) << what;
            EXPECT_EQ(game.progress->silverBag, on ? c.silverBagOn : c.silverBagOff) << what;
            EXPECT_EQ(game.progress->demonSlayer, on ? c.demonSlayerOn : c.demonSlayerOff) << what;
            EXPECT_EQ(game.fight().lvlMob, result.mob) << what;
        }
    }
}

}  // namespace
}  // namespace tenfold
