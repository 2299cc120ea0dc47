// FightWalk takes whole levels and stalled bosses at once; StepwiseFightWalk walks enemy by enemy.
// On thousands of seeded starts both must end alike in everything: level, enemy, kills, seconds,
// silver, the caller's enemy model, the entities and their drop markers, and the random state.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "core/ContentSlots.h"
#include "persistence/EnemyHpLadder.h"
#include "persistence/FightWalk.h"
#include "persistence/StepwiseFightWalk.h"
#include "support/BuildKind.h"
#include "support/GameFixture.h"

namespace tenfold {
namespace {

using testsupport::GameWorld;

TEST(EnemyHpLadder, StepsToTheEnemyOfEveryLevel) {
    EnemyHpLadder ladder(1);
    for (std::int32_t level = 1; level <= 3000; ++level) {
        BigNum hpPow, hpFraction, hpMob;
        setEnemyModel(level, hpPow, hpFraction, hpMob);
        ASSERT_EQ(ladder.level(), level);
        ASSERT_EQ(ladder.walkEnemyHp(), hpMob) << "level " << level;
        ASSERT_EQ(ladder.enemyBase(), Attack::EnemyBase(level)) << "level " << level;
        if (level % 997 == 0) {
            ASSERT_EQ(ladder.hpPow(), hpPow) << "level " << level;
            ASSERT_EQ(ladder.hpFraction(), hpFraction) << "level " << level;
            const EnemyHpLadder fresh(level);
            ASSERT_EQ(fresh.walkEnemyHp(), hpMob) << "a ladder built at level " << level;
        }
        ladder.next();
    }
    EXPECT_EQ(EnemyHpLadder(-4).walkEnemyHp(), 1);
}

TEST(EnemyHpLadder, TheFractionFollowedInADoubleCarriesAsTheExactOne) {
    // Far beyond the levels above, against a ladder that takes every step exactly.
    for (std::int32_t start : {1, 20000}) {
        EnemyHpLadder followed(start), exact(start, 0);
        for (int step = 0; step < 20000; ++step) {
            followed.next();
            exact.next();
            ASSERT_EQ(followed.enemyBase(), exact.enemyBase()) << "level " << exact.level();
        }
        EXPECT_EQ(followed.hpPow(), exact.hpPow());
        EXPECT_EQ(followed.hpFraction(), exact.hpFraction());
    }
}

// One start of a walk, drawn from a seed.
struct Start {
    WalkRules rules;
    FightCounters fight;
    BigNum dps;
    bool markersStored = false;  // the drop markers are in the store already, at these levels
    std::int32_t markerNormal = 104, markerBoss = 104;
    int silverProfile = 0;  // which multipliers of a kill's silver are on
    std::uint32_t randomSeed = 0;
    std::string text;  // the start in words, for a failure message
};

// The walk's normal enemy HP of a level.
BigNum enemyHp(std::int32_t level) {
    BigNum hpPow, hpFraction, hpMob;
    setEnemyModel(level, hpPow, hpFraction, hpMob);
    return hpMob;
}

Start drawStart(std::uint64_t seed) {
    std::mt19937_64 g(seed);
    auto pick = [&](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(g);
    };
    Start s;
    // Levels around the first with entities (105) are common, high ones rarer (each of their levels
    // costs the stepwise walk a power and a division).
    const std::int64_t band = pick(0, 99);
    std::int32_t level = static_cast<std::int32_t>(band < 25   ? pick(1, 30)
                                                   : band < 55 ? pick(90, 140)
                                                   : band < 85 ? pick(140, 900)
                                                               : pick(900, 6000));
    std::int32_t mob = static_cast<std::int32_t>(pick(1, 10));
    if (pick(0, 49) == 0) mob = static_cast<std::int32_t>(pick(-2, 12));  // a damaged start
    if (pick(0, 99) == 0) level = static_cast<std::int32_t>(pick(-5, 0));
    s.fight = {level, level, mob};

    const std::int64_t kind = pick(0, 3);
    if (kind == 0) {
        s.rules = WalkRules::offline(0);
    } else if (kind == 1) {
        s.rules = WalkRules::timeSkip(kBossSeconds);
    } else if (kind == 2) {
        s.rules = WalkRules::timeSkip(BigNum(pick(1, 60)));
    } else {
        s.rules.bossReachSeconds = BigNum(pick(1, 60));
        s.rules.liveBossHp = pick(0, 1);
        s.rules.failedBossSetsLevelHp = pick(0, 1);
        s.rules.bossSilverAtNewLevel = pick(0, 1);
        s.rules.crossingKillPays = pick(0, 1);
    }
    const std::int64_t budgets[] = {-3,
                                    0,
                                    1,
                                    29,
                                    30,
                                    31,
                                    pick(2, 200),
                                    pick(200, 3000),
                                    pick(3000, 20000),
                                    kTimeSkipSeconds,
                                    kMaxOfflineSeconds};
    s.rules.budgetSeconds = budgets[pick(0, 10)];
    // A long walk at high levels is slow enemy by enemy: keep those short.
    if (level > 900) s.rules.budgetSeconds = std::min<std::int64_t>(s.rules.budgetSeconds, 2000);

    // DPS around what the enemies of a level a little above (or below) the start need: a team that
    // climbs, one that stalls at once, one that stalls some levels on, one exactly at a boss.
    const std::int32_t target = std::max<std::int32_t>(1, level + static_cast<std::int32_t>(pick(-3, 40)));
    const BigNum hp = enemyHp(target);
    switch (pick(0, 9)) {
        case 0:
            s.dps = pick(-1, 1);
            break;
        case 1:
            s.dps = pow(BigNum(10), static_cast<unsigned long>(pick(1, 2600)));
            // A day of a level a second is thousands of levels: a few such walks are enough.
            if (pick(0, 99) != 0) s.rules.budgetSeconds = std::min<std::int64_t>(s.rules.budgetSeconds, 1500);
            break;
        case 2:
            s.dps = hp * 10 / BigNum(30);  // exactly reaches the walk's boss of the target level
            break;
        case 3:
            s.dps = (hp * 10 / BigNum(30)) - 1;
            break;
        case 4:
            s.dps = (Attack::EnemyBase(target) * 100) / BigNum(30);  // the live boss of the target level
            break;
        default:
            s.dps = hp * pick(1, 400) / BigNum(pick(1, 1200));
            break;
    }
    if (s.dps == 0 && pick(0, 1)) s.dps = 1;

    s.markersStored = pick(0, 1);
    s.markerNormal = static_cast<std::int32_t>(level + pick(-3, 3));
    s.markerBoss = static_cast<std::int32_t>(level + pick(-3, 3));
    s.silverProfile = static_cast<int>(pick(0, 3));
    s.randomSeed = static_cast<std::uint32_t>(g());
    s.text = "seed " + std::to_string(seed) + ": level " + std::to_string(level) + " enemy " +
             std::to_string(mob) + " dps " + s.dps.toString().substr(0, 40) + " budget " +
             std::to_string(s.rules.budgetSeconds) + " rules " + std::to_string(kind);
    return s;
}

// A game made ready for one start: the multipliers of a kill's silver, the drop markers, the
// entities and the random source as the start says.
void prepare(GameWorld& game, const Start& s) {
    game.hero(kSlotSilverHero).lvlNow = s.silverProfile == 1 ? 150 : 0;
    game.artifact(kArtifactSilver).lvlNow = s.silverProfile == 2 ? 7 : 0;
    game.artifact(kArtifactPurchase).lvlNow = s.silverProfile == 3 ? 1 : 0;
    PrefStore& store = game.store();
    store.deleteKey("isEntitiesDrop");
    store.deleteKey("isEntitiesDropBoss");
    if (s.markersStored) {
        store.setInt("isEntitiesDrop", s.markerNormal);
        store.setInt("isEntitiesDropBoss", s.markerBoss);
    }
    game.setCurrency(&Money::entitiesInactive, 0);
    game.progress->entitiesEvent = 0;
    game.rt.random().reseed(s.randomSeed);
}

struct End {
    WalkResult result;
    BigNum hpPow, hpFraction, hpMob;
};

void expectSameEnd(GameWorld& fastGame, const End& fast, GameWorld& stepGame, const End& step,
                   const std::string& what) {
    EXPECT_EQ(fast.result.walked, step.result.walked) << what;
    EXPECT_EQ(fast.result.lvl, step.result.lvl) << what;
    EXPECT_EQ(fast.result.mob, step.result.mob) << what;
    EXPECT_EQ(fast.result.kills, step.result.kills) << what;
    EXPECT_EQ(fast.result.seconds, step.result.seconds) << what;
    EXPECT_EQ(fast.result.silver, step.result.silver) << what;
    EXPECT_EQ(fast.hpPow, step.hpPow) << what;
    EXPECT_EQ(fast.hpFraction, step.hpFraction) << what;
    EXPECT_EQ(fast.hpMob, step.hpMob) << what;
    EXPECT_EQ(BigNum(fastGame.info->money.entitiesInactive), BigNum(stepGame.info->money.entitiesInactive))
        << what;
    EXPECT_EQ(fastGame.progress->entitiesEvent, stepGame.progress->entitiesEvent) << what;
    for (const char* key : {"isEntitiesDrop", "isEntitiesDropBoss"}) {
        EXPECT_EQ(fastGame.store().hasKey(key), stepGame.store().hasKey(key)) << key << ", " << what;
        EXPECT_EQ(fastGame.store().getInt(key), stepGame.store().getInt(key)) << key << ", " << what;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fastGame.rt.random().range(0, 1 << 30), stepGame.rt.random().range(0, 1 << 30))
            << "the random state after the walk, " << what;
}

TEST(FightWalkEquivalence, WholeLevelsAndStalledBossesEndAsTheWalkEnemyByEnemy) {
    GameWorld fastGame, stepGame;
    int climbed = 0, stalled = 0, withEntities = 0;
    const int starts = testsupport::casesForThisBuild(3000, 600);
    for (int seed = 1; seed <= starts; ++seed) {
        const Start s = drawStart(seed);
        prepare(fastGame, s);
        prepare(stepGame, s);
        End fast, step;
        FightWalk fastWalk(s.rules, *fastGame.drop, s.fight, s.dps, fast.hpPow, fast.hpFraction, fast.hpMob);
        fast.result = fastWalk.run();
        StepwiseFightWalk stepWalk(s.rules, *stepGame.drop, s.fight, s.dps, step.hpPow, step.hpFraction,
                                   step.hpMob);
        step.result = stepWalk.run();
        expectSameEnd(fastGame, fast, stepGame, step, s.text);
        if (HasFailure()) break;  // one start in words is enough to go on
        climbed += step.result.lvl > std::max(1, s.fight.lvl) + 3;
        stalled += step.result.kills > 9 * (step.result.lvl - std::max(1, s.fight.lvl) + 2);
        withEntities += stepGame.progress->entitiesEvent > 0;
    }
    // The starts cover what they are meant to: climbs, stalls and entity drops.
    EXPECT_GT(climbed, starts / 10);
    EXPECT_GT(stalled, starts / 10);
    EXPECT_GT(withEntities, starts / 10);
}

}  // namespace
}  // namespace tenfold
