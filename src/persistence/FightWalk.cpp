#include "persistence/FightWalk.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "combat/Drop.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"

namespace tenfold {
namespace {

constexpr std::int64_t kMaxSeconds = std::numeric_limits<std::int64_t>::max();
constexpr std::int32_t kNormalsPerLevel = 9;

std::int64_t addSeconds(std::int64_t used, std::int64_t seconds) {
    return used > kMaxSeconds - seconds ? kMaxSeconds : used + seconds;
}

std::int64_t timesSeconds(std::int64_t count, std::int64_t seconds) {
    return count != 0 && seconds > kMaxSeconds / count ? kMaxSeconds : count * seconds;
}

// The simulated seconds of one kill at one DPS (above 0): max(1, hp / dps), saturating instead of
// overflowing (a weak team can need more seconds for one enemy than 64 bits hold).
class KillClock {
public:
    explicit KillClock(mpz_srcptr dps) : dps_(dps), dpsBits_(mpz_sizeinbase(dps, 2)) {}
    std::int64_t seconds(mpz_srcptr hp) {
        if (mpz_cmp(hp, dps_) < 0) return 1;
        // 64 bits more than DPS make a quotient of at least 2^63: no division needed to know.
        if (mpz_sizeinbase(hp, 2) >= dpsBits_ + 64) return kMaxSeconds;
        mpz_tdiv_q(quotient_.get_mpz_t(), hp, dps_);
        return mpz_fits_slong_p(quotient_.get_mpz_t())
                   ? std::max<std::int64_t>(1, mpz_get_si(quotient_.get_mpz_t()))
                   : kMaxSeconds;
    }

private:
    mpz_srcptr dps_;
    std::size_t dpsBits_;
    mpz_class quotient_;  // reused, so a kill allocates nothing
};

// The entity checks of walked kills from level 105 on, gathered in one batch whose effects land
// when the walk ends. After the first check only the 5th enemy and the boss can change anything, so
// the checks of the others are not made.
class EntityChecks {
public:
    explicit EntityChecks(Drop& drop) : drops_(drop) {}

    void boss(std::int32_t level) {
        if (level < 105) return;
        drops_.check(level, 10);
        checked_ = true;
    }

    // `times` runs of the kills of enemies first .. first + count - 1 of one level.
    void normals(std::int32_t level, std::int32_t first, std::int32_t count, std::int64_t times) {
        if (level < 105 || count <= 0 || times <= 0) return;
        std::int64_t fifths = first <= 5 && 5 < first + count ? times : 0;
        if (!checked_) {
            drops_.check(level, first);
            checked_ = true;
            if (first == 5) --fifths;
        }
        if (fifths > 0) drops_.checkRepeated(level, 5, fifths);
    }

    void apply() { drops_.apply(); }

private:
    EntityDrops drops_;
    bool checked_ = false;
};

FightCounters sanitized(FightCounters start) {
    sanitizeFightCounters(start);
    return start;
}

}  // namespace

WalkRules WalkRules::offline(std::int64_t awaySeconds) {
    WalkRules rules;
    rules.budgetSeconds = awaySeconds;
    rules.bossSilverAtNewLevel = true;
    rules.crossingKillPays = true;
    return rules;
}

WalkRules WalkRules::timeSkip(const BigNum& bossSeconds) {
    WalkRules rules;
    rules.budgetSeconds = kTimeSkipSeconds;
    rules.bossReachSeconds = bossSeconds;
    rules.liveBossHp = true;
    rules.failedBossSetsLevelHp = true;
    rules.achievementsFirst = true;
    rules.reportsWithoutDamage = true;
    return rules;
}

FightWalk::FightWalk(WalkRules rules, Drop& drop, FightCounters start, BigNum dps, BigNum& hpPow,
                     BigNum& hpFraction, BigNum& hpMob)
    : rules_(std::move(rules)),
      drop_(drop),
      lvl_(sanitized(start).lvl),
      mob_(sanitized(start).lvlMob),
      ladder_(lvl_),
      dps_(std::move(dps)),
      hpPow_(hpPow),
      hpFraction_(hpFraction),
      hpMob_(hpMob) {}

void FightWalk::writeModel(mpz_class&& hp) {
    hpPow_ = ladder_.hpPow();
    hpFraction_ = ladder_.hpFraction();
    hpMob_ = BigNum(std::move(hp));
}

WalkResult FightWalk::run() {
    WalkResult r;
    r.lvl = lvl_;
    r.mob = mob_;
    // The walk runs on GMP's own numbers, reused from level to level so that a level allocates
    // nothing; the results become BigNums at the end.
    mpz_class hp;
    ladder_.walkEnemyHp(hp.get_mpz_t());
    // Without damage no enemy dies; a negative value (never produced by the damage model) counts
    // as none rather than as enemies that die in a second each.
    if (!(dps_ > 0)) {
        writeModel(std::move(hp));
        return r;
    }
    r.walked = true;

    const std::int64_t budget = rules_.budgetSeconds;
    mpz_class bossReach, bossHp, silver, silverSum;
    mpz_mul(bossReach.get_mpz_t(), dps_.mpz(), rules_.bossReachSeconds.mpz());
    KillClock clock(dps_.mpz());
    EntityChecks entities(drop_);
    const SilverRates rates = drop_.silverRates();  // nothing the walk does changes them
    auto addSilver = [&](mpz_srcptr enemyHp, std::int64_t kills) {
        rates.of(enemyHp, silver.get_mpz_t());
        mpz_addmul_ui(silverSum.get_mpz_t(), silver.get_mpz_t(), static_cast<unsigned long>(kills));
    };

    // The ordinary kills from the current enemy to the boss, or as many as the budget lets start.
    auto walkNormals = [&] {
        const std::int64_t each = clock.seconds(hp.get_mpz_t());
        const std::int64_t fitting = (budget - r.seconds) / each;  // kills that end within the budget
        const auto kills = static_cast<std::int32_t>(std::min<std::int64_t>(10 - r.mob, fitting + 1));
        const std::int64_t paid = rules_.crossingKillPays ? kills : std::min<std::int64_t>(kills, fitting);
        entities.normals(r.lvl, r.mob, kills, 1);
        r.seconds = addSeconds(r.seconds, timesSeconds(kills, each));
        r.mob += kills;
        r.kills += kills;
        if (paid > 0) addSilver(hp.get_mpz_t(), paid);
    };
    // After a lost boss fight every later boss of the level is lost too (neither the DPS nor the
    // boss changes): the cycles of nine kills and a lost fight whose boss fight starts within the
    // budget are taken at once. What is left is less than one cycle.
    auto walkStalledCycles = [&] {
        if (r.seconds > budget) return;
        const std::int64_t each = clock.seconds(hp.get_mpz_t());
        const std::int64_t kills = timesSeconds(kNormalsPerLevel, each);
        const std::int64_t room = budget - r.seconds;
        if (kills > room) return;
        const std::int64_t cycle = addSeconds(kills, kBossSeconds);
        const std::int64_t cycles = (room - kills) / cycle + 1;
        entities.normals(r.lvl, 1, kNormalsPerLevel, cycles);
        r.seconds = addSeconds(r.seconds, timesSeconds(cycles, cycle));
        r.kills += static_cast<std::int32_t>(cycles * kNormalsPerLevel);
        addSilver(hp.get_mpz_t(), cycles * kNormalsPerLevel);
    };

    while (r.seconds <= budget) {
        if (r.mob < 10) {
            walkNormals();
            continue;
        }
        if (rules_.liveBossHp) {
            ladder_.enemyBase(bossHp.get_mpz_t());
            mpz_mul_ui(bossHp.get_mpz_t(), bossHp.get_mpz_t(), 100);
        } else {
            mpz_mul_ui(bossHp.get_mpz_t(), hp.get_mpz_t(), 10);
        }
        r.mob = 1;  // after the boss the walk starts again at enemy 1 of the same or the next level
        if (mpz_cmp(bossReach.get_mpz_t(), bossHp.get_mpz_t()) < 0) {
            r.lostBossLevel = r.lvl;
            r.seconds = addSeconds(r.seconds, kBossSeconds);
            if (rules_.failedBossSetsLevelHp) mpz_tdiv_q_ui(hp.get_mpz_t(), bossHp.get_mpz_t(), 10);
            walkStalledCycles();
            continue;
        }
        entities.boss(r.lvl);
        r.lvl += 1;
        // DropSilver takes the level (the boss's or the next, by the rules) and does not use it.
        addSilver(bossHp.get_mpz_t(), 1);
        r.seconds = addSeconds(r.seconds, clock.seconds(bossHp.get_mpz_t()));
        r.kills += 1;
        ladder_.next();
        ladder_.walkEnemyHp(hp.get_mpz_t());
    }
    entities.apply();
    r.silver = BigNum(std::move(silverSum));
    writeModel(std::move(hp));
    return r;
}

void FightWalk::grant(Runtime& rt, Attack* attack, const WalkResult& result) const {
    if (result.walked || rules_.reportsWithoutDamage) {
        const GameContext game = gameContext(rt);
        GameInfo& info = game.get<GameInfo>();
        ProgressInfo& progress = game.get<ProgressInfo>();
        if (!rules_.achievementsFirst) info.money.add(&Money::silver, result.silver);
        progress.SilverBag();
        progress.Thrifty(result.silver);
        progress.DemonSlayer(BigNum(result.kills));
        if (rules_.achievementsFirst) info.money.add(&Money::silver, result.silver);
    }
    placeFight(rt, attack, result.lvl, result.mob);
}

}  // namespace tenfold
