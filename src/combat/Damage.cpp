/*
 * Computes damage per second and per click from the heroes and all bonuses, in whole numbers of
 * any size. RecountDPS sums the hired heroes and applies the bonuses in a fixed order; RecountDPС
 * runs it first, then adds a fifth of the result to the tap hero's damage. Both leave their
 * results in the shared DamageValues, where the displays read them. Divisions truncate, so
 * changing the order of the steps changes the results.
 */
#include "combat/Damage.h"

#include "core/ContentSlots.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "platform/Runtime.h"
#include "rewards/Bonuses.h"
#include "rewards/VipSystem.h"

namespace tenfold {
namespace {

BigNum pow10(unsigned long n) {
    mpz_class v;
    mpz_ui_pow_ui(v.get_mpz_t(), 10, n);
    return BigNum(std::move(v));
}

BigNum pow4(unsigned long n) {
    mpz_class v;
    mpz_ui_pow_ui(v.get_mpz_t(), 4, n);
    return BigNum(std::move(v));
}

// A roster, artifact list or achievement list shorter than the formulas' indices (a test's own
// content) reads as level 0 there.
std::int32_t heroLevel(const GameInfo& g, std::size_t slot) {
    return slot < g.Heroes.size() ? g.Heroes[slot].lvlNow : 0;
}

std::uint64_t artifactLevel(const GameInfo& g, std::size_t index) {
    return index < g.Artifacts.size() ? g.Artifacts[index].lvlNow : 0;
}

std::uint64_t achievementLevel(const ProgressInfo& p, std::size_t index) {
    return index < p.Achievements.size() ? p.Achievements[index].lvlNow : 0;
}

// The bonus of an achievement level from its row; a level outside the row adds nothing.
long ladderBonus(std::uint64_t level, std::initializer_list<long> row) {
    if (level == 0 || level > row.size()) return 0;
    return *(row.begin() + (level - 1));
}

}  // namespace

DamageValues& Damage::values(Runtime& rt) {
    return rt.statics<DamageValues>();
}

GameInfo& Damage::game() const {
    return gameContext(runtime()).get<GameInfo>();
}
ProgressInfo& Damage::progress() const {
    return gameContext(runtime()).get<ProgressInfo>();
}

BigNum Damage::GetStaticModifierRarity(std::int32_t r) {
    switch (r) {
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 6;
        case 4:
            return 10;
        case 5:
            return 20;
        default:
            break;
    }
    // Rarity 6 gives 10^3 = 1000, and each further rarity ten times more. Anything outside 1 to 64
    // gives 0, which heroModifier turns into a modifier of 1.
    if (r >= 6 && r <= 64) return pow10(static_cast<unsigned long>(r - 3));
    return 0;
}

BigNum Damage::GetStaticModifierSkills(std::int32_t lvl) {
    if (lvl < 25) return 1;
    if (lvl < 50) return 2;
    if (lvl < 75) return 3;
    if (lvl < 100) return 5;
    if (lvl < 200) return 6;
    // From level 200 the factor is 6, times 4 for each full 25 levels: level 225 gives 24. From
    // 1000 on, 10 to the power of the full thousands is multiplied in, so level 1000 gives 6 x
    // 4^32 x 10.
    BigNum f = pow4(static_cast<unsigned long>((lvl - 200) / 25));
    f *= 6;
    if (lvl >= 1000) f *= pow10(static_cast<unsigned long>(lvl / 1000));
    return f;
}

BigNum Damage::DamageVipBuff() const {
    static constexpr long kBuff[11] = {100,   200,    500,    1000,    5000,    10000,
                                       50000, 100000, 500000, 1000000, 10000000};
    const std::int32_t v = gameContext(runtime()).get<VipSystem>().vipLvl;
    // The result is a percentage: VIP 1 gives 200, which doubles the damage, and a level outside 1
    // to 10 gives 100, which leaves it as it is.
    return v >= 1 && v <= 10 ? kBuff[v] : 100;
}

BigNum Damage::DamageBuff() const {
    const GameInfo& g = game();
    const ProgressInfo& p = progress();
    // A percentage too, starting at 100 for no change. Bonuses are added together, not multiplied:
    // a hero damage artifact at level 3 adds 60, and an achievement at level 4 of the row 1, 2, 3,
    // 5, 10 adds 5.
    long add = 100;
    if (heroLevel(g, kSlotHeroDamage1) >= 150) add += 75;
    if (heroLevel(g, kSlotElevationHero) >= 150) add += 25;
    if (heroLevel(g, kSlotHeroDamage3) >= 150) add += 75;
    BigNum buff(add);
    if (const auto level = artifactLevel(g, kArtifactHeroDamage); level != 0) buff += BigNum(level) * 20;
    if (artifactLevel(g, kArtifactPurchase) != 0) buff += 1000000;
    auto ladder = [&p](std::size_t achievement, std::initializer_list<long> row) {
        return ladderBonus(achievementLevel(p, achievement), row);
    };
    long ach = 0;
    ach += ladder(kAchievementDemonSlayer, {1, 2, 3, 5, 10});
    ach += ladder(kAchievementPress, {1, 2, 3, 5, 10});
    ach += ladder(kAchievementNewbie, {2, 3, 5});
    ach += ladder(kAchievementFirstStep, {1, 2, 3, 5, 10, 15});
    ach += ladder(kAchievementTerrorize, {20, 25, 30, 40, 50});
    ach += ladder(kAchievementWimp, {1, 2, 3, 5, 10});
    ach += ladder(kAchievementFirstTen, {1, 2, 3, 5});
    ach += ladder(kAchievementTester, {1, 2, 3, 5, 10, 15});
    ach += ladder(kAchievementFighter, {1, 2, 3, 5, 10, 15, 20, 25, 30});
    buff += ach;
    return buff;
}

BigNum Damage::DPCBuff() const {
    const GameInfo& g = game();
    // Counted in thousandths, unlike DamageBuff: 1000 means no change, and a tap damage artifact
    // at level 2 makes it 1300, or 1.3 times.
    BigNum buff(1000);
    for (std::size_t slot : kSlotsTapDamage)
        if (heroLevel(g, slot) >= 125) buff += 5;
    if (heroLevel(g, kSlotTapDamageLarge) >= 125) buff += 15;
    if (const auto level = artifactLevel(g, kArtifactTapDamage); level != 0) buff += BigNum(level) * 150;
    if (artifactLevel(g, kArtifactPurchase) != 0) buff += 10000;
    return buff;
}

BigNum Damage::RecountDPS() {
    GameInfo& g = game();
    DamageValues& v = values(runtime());
    v.DPS = 0;
    // The tap hero is left out here; RecountDPС counts it.
    for (std::size_t i = kSlotTapHero + 1; i < g.Heroes.size(); ++i) {
        Hero& h = g.Heroes[i];  // in place: only its damage changes
        h.upgradeDamage = h.startDamage;
        h.upgradeDamage *= heroModifier(i, h.rarity, h.lvlNow);
        h.upgradeDamage *= h.lvlNow;
        // upgradeDamage is refreshed for each of these heroes, but only a hired and living one
        // adds to the sum.
        if (h.lvlNow > 0 && !h.isDead) v.DPS += h.upgradeDamage;
    }
    v.DPS *= DamageVipBuff();
    v.DPS /= 100;
    // DamageBuff is left out while the sum is 100 or less.
    if (v.DPS > 100) {
        v.DPS *= DamageBuff();
        v.DPS /= 100;
    }
    // Each entity adds 10 percent of the damage so far: 500 with 3 entities gains 150 and becomes
    // 650.
    if (const BigNum entities = g.money.entities; entities > 0) {
        BigNum extra = v.DPS;
        extra *= entities;
        extra *= 10;
        extra /= 100;
        v.DPS += extra;
    }
    // The flat 1000 comes after the percentages, so they don't raise it, but before the two
    // doublings, which do.
    if (artifactLevel(g, kArtifactFlatDamage) != 0) v.DPS += 1000;
    if (v.isNaturalSprout) v.DPS *= 2;
    if (gameContext(runtime()).get<Bonuses>().dpsBonus) v.DPS *= 2;
    progress().Wimp();
    return v.DPS;
}

const BigNum& Damage::heroModifier(std::size_t slot, std::int32_t rarity, std::int32_t lvl) {
    if (modifiers_.size() <= slot) modifiers_.resize(slot + 1);
    HeroModifier& m = modifiers_[slot];
    // A new entry holds -1 for both, so a hero's first lookup counts it. Rarity 3 at level 60
    // gives 6 x 3 + 1 = 19. The returned reference can dangle once a later call grows the vector,
    // so use it at once.
    if (m.rarity != rarity || m.lvl != lvl) {
        m.rarity = rarity;
        m.lvl = lvl;
        m.mod = GetStaticModifierRarity(rarity);
        m.mod *= GetStaticModifierSkills(lvl);
        m.mod += 1;
    }
    return m.mod;
}

BigNum Damage::RecountDPС() {
    // Must come first, because DPC takes a fifth of the fresh DPS below.
    RecountDPS();
    GameInfo& g = game();
    DamageValues& v = values(runtime());
    v.DPC = 0;
    if (!g.Heroes.empty()) {
        Hero& tap = g.Heroes[kSlotTapHero];
        const std::int32_t l0 = tap.lvlNow;
        BigNum x = l0 >= 2 ? tap.startDamage * BigNum(l0) : BigNum(0);
        // A small product gives way to start damage plus level minus 1: start 2 at level 4 makes
        // 8, so it becomes 5, while level 6 makes 12 and stays. At level 1 x is 0, which yields
        // the start damage itself.
        if (x <= 10) {
            x = tap.startDamage;
            x += l0 - 1;
        }
        tap.upgradeDamage = x;
        v.DPC = x;
    }
    v.DPC += v.DPS / BigNum(5);
    // DPCBuff applies only from 1000 upwards.
    if (v.DPC >= 1000) {
        v.DPC *= DPCBuff();
        v.DPC /= 1000;
    }
    return v.DPC;
}

BigNum RecountDPS(Runtime& rt) {
    return gameContext(rt).get<Damage>().RecountDPS();
}

BigNum RecountDPC(Runtime& rt) {
    return gameContext(rt).get<Damage>().RecountDPС();
}

}  // namespace tenfold
