// The main fight walked without a screen, for the offline progress at start and for the time skip:
// the enemies of the level at one DPS, each kill costing its HP / DPS simulated seconds (at least
// 1), until the budget of seconds is used; then the result goes to the purse, the achievements and
// the fight. Taps, skills and critical hits play no part. The two walks differ in a few rules, each
// a field of WalkRules.
//
// The walk takes a level in a constant number of big-number operations: the enemy HP steps from one
// level to the next (EnemyHpLadder), the ordinary kills of a level are priced at once as a count
// times one kill's seconds and silver, and a boss that cannot be beaten is taken in whole cycles of
// nine kills and a lost boss fight. The result, and every random draw of the entity checks (made
// one per check, as enemy by enemy), is that of the walk enemy by enemy (StepwiseFightWalk).
#pragma once

#include <cstdint>

#include "core/BigNum.h"
#include "core/FightCounters.h"
#include "persistence/EnemyHpLadder.h"
#include "persistence/Simulation.h"

namespace tenfold {

class Attack;
class Drop;
class Runtime;

struct WalkRules {
    std::int64_t budgetSeconds = 0;          // the walk goes on while its kills have used at most this
    BigNum bossReachSeconds = kBossSeconds;  // a boss dies when DPS times this reaches its HP
    bool liveBossHp = false;                 // a boss has the live fight's HP, not 10 x the walk's normal HP
    bool failedBossSetsLevelHp = false;      // after a failed boss its level's enemies have a tenth of its HP
    bool bossSilverAtNewLevel = false;       // a boss's silver is asked for with the level after it
    bool crossingKillPays = false;           // the normal kill that crosses the budget keeps its silver
    bool achievementsFirst = false;          // the achievements hear of the run before the purse grows
    bool reportsWithoutDamage = false;       // a walk without damage still reaches purse and achievements

    // The time away at start (at most a day).
    static WalkRules offline(std::int64_t awaySeconds);
    // The four hours of a time skip, its bosses allowed `bossSeconds`.
    static WalkRules timeSkip(const BigNum& bossSeconds);
};

struct WalkResult {
    bool walked = false;  // there was damage to walk with
    std::int32_t lvl = 1;
    std::int32_t mob = 1;
    std::int32_t kills = 0;
    std::int64_t seconds = 0;  // simulated seconds used, saturating at the 64-bit range
    BigNum silver;
    // The level whose boss the walk lost to, 0 when it lost none: the heroes sat there till the end,
    // since neither the DPS nor the boss changes during a walk.
    std::int32_t lostBossLevel = 0;
};

class FightWalk {
public:
    // The walk leaves the caller's working enemy model (hpPow, hpFraction, hpMob) as the level where
    // it ended has it, when run() returns. A damaged start counts as the first enemy of the first
    // level.
    FightWalk(WalkRules rules, Drop& drop, FightCounters start, BigNum dps, BigNum& hpPow, BigNum& hpFraction,
              BigNum& hpMob);

    WalkResult run();
    // The silver to the purse, kills and silver to the achievements, and the fight placed where the
    // walk ended.
    void grant(Runtime& rt, Attack* attack, const WalkResult& result) const;

private:
    void writeModel(mpz_class&& hp);

    WalkRules rules_;
    Drop& drop_;
    std::int32_t lvl_;
    std::int32_t mob_;
    EnemyHpLadder ladder_;
    BigNum dps_;
    BigNum& hpPow_;
    BigNum& hpFraction_;
    BigNum& hpMob_;
};

}  // namespace tenfold
