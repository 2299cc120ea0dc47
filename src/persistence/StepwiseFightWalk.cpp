/*
 * Plays the fight forward from a start position, one enemy per loop pass, until the seconds used
 * exceed the budget. The constructor corrects the position and sets the enemy model; run() then
 * counts level, enemy, time, kills and silver in its result, while the model advances in the
 * caller's three numbers. lvl_ and mob_ keep the start, so an object serves one run: a second
 * would pair the old level with the advanced model.
 */
#include "persistence/StepwiseFightWalk.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "combat/Attack.h"
#include "combat/Drop.h"

namespace tenfold {
namespace {

constexpr std::int64_t kStepwiseMaxSeconds = std::numeric_limits<std::int64_t>::max();

// The test subtracts from the maximum, so it cannot overflow itself; seconds must not be negative.
std::int64_t stepwiseAddSeconds(std::int64_t used, std::int64_t seconds) {
    return used > kStepwiseMaxSeconds - seconds ? kStepwiseMaxSeconds : used + seconds;
}

// used + max(1, hp / dps), saturating.
class StepwiseKillClock {
public:
    explicit StepwiseKillClock(const BigNum& dps) : dps_(dps) {}
    std::int64_t add(std::int64_t used, const BigNum& hp) {
        // The quotient is truncated: 250 HP at 100 dps takes 2 s, 50 HP the minimum of 1 s. dps
        // must not be zero, which run() rules out before it builds the clock.
        mpz_tdiv_q(quotient_.get_mpz_t(), hp.mpz(), dps_.mpz());
        const std::int64_t seconds = mpz_fits_slong_p(quotient_.get_mpz_t())
                                         ? std::max<std::int64_t>(1, mpz_get_si(quotient_.get_mpz_t()))
                                         : kStepwiseMaxSeconds;
        return stepwiseAddSeconds(used, seconds);
    }

private:
    const BigNum& dps_;
    mpz_class quotient_;
};

// The entity check of every walked kill from level 105 on; after the first one only the 5th
// enemy and the boss can change anything.
class StepwiseEntityChecks {
public:
    explicit StepwiseEntityChecks(Drop& drop) : drop_(drop) {}
    void kill(std::int32_t level, std::int32_t mob) {
        if (level < 105) return;
        if (markersWritten_ && mob != 5 && mob != 10) return;
        drop_.DropEntities(level, mob);
        markersWritten_ = true;
    }

private:
    Drop& drop_;
    bool markersWritten_ = false;
};

}  // namespace

StepwiseFightWalk::StepwiseFightWalk(WalkRules rules, Drop& drop, FightCounters start, BigNum dps,
                                     BigNum& hpPow, BigNum& hpFraction, BigNum& hpMob)
    : rules_(std::move(rules)),
      drop_(drop),
      dps_(std::move(dps)),
      hpPow_(hpPow),
      hpFraction_(hpFraction),
      hpMob_(hpMob) {
    sanitizeFightCounters(start);
    lvl_ = start.lvl;
    mob_ = start.lvlMob;
    setEnemyModel(lvl_, hpPow_, hpFraction_, hpMob_);
}

WalkResult StepwiseFightWalk::run() {
    WalkResult r;
    r.lvl = lvl_;
    r.mob = mob_;
    if (!(dps_ > 0)) return r;
    r.walked = true;

    const std::int64_t budget = rules_.budgetSeconds;
    const BigNum bossReach = dps_ * rules_.bossReachSeconds;
    StepwiseKillClock clock(dps_);
    StepwiseEntityChecks entities(drop_);
    BigNum bossHp;
    while (r.seconds <= budget) {
        if (r.mob < 10) {
            r.seconds = clock.add(r.seconds, hpMob_);
            entities.kill(r.lvl, r.mob);
            r.mob += 1;
            r.kills += 1;
            // The kill that crosses the budget still counts and moves mob on; only its silver
            // depends on the rule.
            if (r.seconds <= budget || rules_.crossingKillPays)
                r.silver += drop_.DropSilver(false, hpMob_, r.lvl);
            continue;
        }
        if (rules_.liveBossHp) {
            bossHp = Attack::EnemyBase(r.lvl);
            bossHp *= 100;
        } else {
            bossHp = hpMob_;
            bossHp *= 10;
        }
        // Set before the outcome is known: after a win the next level starts at enemy 1, after a
        // loss the same level does.
        r.mob = 1;
        // Equality wins: with 100 dps and a reach of 30 s, a boss of 3000 HP falls and one of 3001
        // does not.
        if (bossReach < bossHp) {
            r.seconds = stepwiseAddSeconds(r.seconds, kBossSeconds);
            if (rules_.failedBossSetsLevelHp) hpMob_ = bossHp / 10;
            continue;
        }
        entities.kill(r.lvl, 10);
        const std::int32_t bossLevel = r.lvl;
        r.lvl += 1;
        r.silver += drop_.DropSilver(false, bossHp, rules_.bossSilverAtNewLevel ? r.lvl : bossLevel);
        r.seconds = clock.add(r.seconds, bossHp);
        r.kills += 1;
        advanceEnemyModel(r.lvl, hpPow_, hpFraction_, hpMob_);
    }
    return r;
}

}  // namespace tenfold
