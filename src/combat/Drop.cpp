/*
 * Works out the loot of a kill. Silver comes from the enemy's HP and a SilverRates snapshot of the
 * current bonuses, and is returned for the caller to add. Entities go through EntityDrops, which
 * reads the stored markers once, gathers the outcome of its checks, and writes markers, purse and
 * event counter in apply. A check without a later apply therefore changes nothing but the random
 * sequence.
 */
#include "combat/Drop.h"

#include "core/ContentSlots.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "platform/Runtime.h"
#include "rewards/Bonuses.h"
#include "rewards/VipSystem.h"

namespace tenfold {
namespace {

// Achievement levels 1..5 multiply silver by 2, 3, 4, 6, 11.
long achievementFactor(std::uint64_t level) {
    static constexpr long kFactors[5] = {2, 3, 4, 6, 11};
    return level >= 1 && level <= 5 ? kFactors[level - 1] : 1;
}

}  // namespace

LootFlags& Drop::flags(Runtime& rt) {
    return rt.statics<LootFlags>();
}

SilverRates Drop::silverRates() {
    Runtime& rt = runtime();
    const GameContext ctx(rt);
    const GameInfo& game = ctx.get<GameInfo>();
    const ProgressInfo& progress = ctx.get<ProgressInfo>();
    // A list shorter than the formula's index (a test's own content) reads as level 0 there.
    auto heroLevel = [&](std::size_t slot) {
        return slot < game.Heroes.size() ? game.Heroes[slot].lvlNow : 0;
    };
    auto artifactLevel = [&](std::size_t i) -> std::uint64_t {
        return i < game.Artifacts.size() ? game.Artifacts[i].lvlNow : 0;
    };
    auto achievementLevel = [&](std::size_t i) -> std::uint64_t {
        return i < progress.Achievements.size() ? progress.Achievements[i].lvlNow : 0;
    };

    SilverRates rates;
    rates.silverHero = heroLevel(kSlotSilverHero) >= 150;
    if (const auto level = artifactLevel(kArtifactSilver); level != 0)
        rates.artifactFactor = BigNum(level) * 3 + 100;
    std::int64_t m = 1;
    if (artifactLevel(kArtifactPurchase) != 0) m *= 1000;
    m *= achievementFactor(achievementLevel(kAchievementSilverBag));
    m *= achievementFactor(achievementLevel(kAchievementThrifty));
    // VIP 3 multiplies by 4; levels outside 1 to 10 change nothing.
    if (const std::int32_t vip = ctx.get<VipSystem>().vipLvl; vip >= 1 && vip <= 10) m *= vip + 1;
    if (flags(rt).isGnomeStinginess) m *= 2;
    if (ctx.get<Bonuses>().moneyBonus) m *= 2;
    rates.multiplier = m;
    return rates;
}

BigNum SilverRates::of(const BigNum& enemyHP) const {
    mpz_class s;
    of(enemyHP.mpz(), s.get_mpz_t());
    return BigNum(std::move(s));
}

void SilverRates::of(mpz_srcptr enemyHP, mpz_ptr v) const {
    // Every division truncates toward zero, as BigNum's does.
    mpz_tdiv_q_ui(v, enemyHP, 15);
    if (mpz_sgn(v) <= 0) {
        mpz_set_ui(v, silverHero ? 8 : 3);
    } else if (silverHero) {
        // Dividing before multiplying drops the remainder: HP 3000 gives 200 and then 500, but HP
        // 1499 gives 99, then 0, and ends at the minimum of 8.
        mpz_tdiv_q_ui(v, v, 100);
        mpz_mul_ui(v, v, 250);
        if (mpz_cmp_ui(v, 8) < 0) mpz_set_ui(v, 8);
    } else if (mpz_cmp_ui(v, 3) < 0) {
        mpz_set_ui(v, 3);
    }
    // Exactly 100 is left alone. With a factor of 115, 200 becomes 2 x 115 = 230.
    if (!artifactFactor.isZero() && mpz_cmp_ui(v, 100) > 0) {
        mpz_tdiv_q_ui(v, v, 100);
        mpz_mul(v, v, artifactFactor.mpz());
    }
    if (multiplier != 1) mpz_mul_si(v, v, multiplier);
}

BigNum Drop::DropSilver(bool useProgress, const BigNum& enemyHP, std::int32_t /*lvl*/) {
    // Silver is counted before the achievements are told of the kill, so a level they gain from it
    // cannot raise this kill's yield.
    BigNum s = silverRates().of(enemyHP);
    if (useProgress) {
        ProgressInfo& progress = gameContext(runtime()).get<ProgressInfo>();
        progress.SilverBag();
        progress.Thrifty(s);
    }
    return s;
}

void Drop::DropEntities(std::int32_t lvl, std::int32_t lvlMob) {
    EntityDrops drops(*this);
    drops.check(lvl, lvlMob);
    drops.apply();
}

void Drop::ResetEntityMarkers(Runtime& rt) {
    // An EntityDrops that has already read its markers doesn't notice this reset, and its apply
    // may write over it.
    rt.prefs().setInt(kEntitiesDropKey, kEntitiesDropStart);
    rt.prefs().setInt(kEntitiesDropBossKey, kEntitiesDropStart);
}

void EntityDrops::readMarkers() {
    if (read_) return;
    read_ = true;
    const PrefStore& store = drop_.runtime().prefs();
    for (Marker* m : {&normal_, &boss_}) {
        if (store.hasKey(m->key)) {
            m->level = store.getInt(m->key);  // a value of another kind reads as 0
        } else {
            m->level = kEntitiesDropStart;
            // Marked dirty so that apply stores the starting value even if nothing drops.
            m->dirty = true;
        }
    }
}

EntityDrops::Marker* EntityDrops::markerOf(std::int32_t lvlMob) {
    return lvlMob == 5 ? &normal_ : lvlMob == 10 ? &boss_ : nullptr;
}

void EntityDrops::check(std::int32_t lvl, std::int32_t lvlMob) {
    readMarkers();
    Marker* marker = markerOf(lvlMob);
    // Enemies other than 5 and 10 leave before the draw and use up no random number.
    if (!marker) return;
    if (drop_.runtime().random().range(0, 3) != 0) return;  // one draw per check, whatever the marker holds
    // Each level pays once per marker; a level at or below it gives nothing, even on a lucky draw.
    if (marker->level >= lvl) return;
    marker->level = lvl;
    marker->dirty = true;
    // Level 105 gives 1 and level 180 gives 4. Levels 56 to 104 come to 0 here and are raised to
    // 1, which matters only when the stored marker is below 104.
    std::int32_t n = static_cast<std::int32_t>((static_cast<std::int64_t>(lvl) - 80) / 25);
    if (n == 0) n = 1;
    gained_ += n;
    dropped_ = true;
}

void EntityDrops::checkRepeated(std::int32_t lvl, std::int32_t lvlMob, std::int64_t times) {
    readMarkers();
    const Marker* marker = markerOf(lvlMob);
    if (!marker) return;
    // Real checks run only until the marker reaches the level. If the third of 10 drops, the other
    // 7 are just skipped in the random sequence, which keeps it in step with 10 single checks.
    for (; times > 0 && marker->level < lvl; --times) check(lvl, lvlMob);
    drop_.runtime().random().skip(0, 3, times);
}

void EntityDrops::apply() {
    Runtime& rt = drop_.runtime();
    for (Marker* m : {&normal_, &boss_}) {
        if (m->dirty) rt.prefs().setInt(m->key, m->level);
        m->dirty = false;
    }
    if (dropped_) {
        gameContext(rt).get<GameInfo>().money.add(&Money::entitiesInactive, gained_);
        gameContext(rt).get<ProgressInfo>().entitiesEvent += gained_;
    }
    // Clearing the gathered amount lets checks go on after apply without paying the same entities
    // twice.
    dropped_ = false;
    gained_ = 0;
}

}  // namespace tenfold
