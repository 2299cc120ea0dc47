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

BigNum Drop::DropSilver(bool useProgress, const BigNum& enemyHP, std::int32_t /*lvl*/) {
    Runtime& rt = runtime();
    const GameContext ctx(rt);
    const GameInfo& game = ctx.get<GameInfo>();
    ProgressInfo& progress = ctx.get<ProgressInfo>();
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

    const BigNum b = enemyHP / BigNum(15);
    const bool silverHero = heroLevel(kSlotSilverHero) >= 150;
    BigNum s;
    if (b <= 0) {
        s = silverHero ? 8 : 3;
    } else if (silverHero) {
        s = b / BigNum(100);
        s *= 250;
        if (s < 8) s = 8;
    } else {
        s = b;
        if (s < 3) s = 3;
    }
    if (const auto level = artifactLevel(kArtifactSilver); level != 0 && s > 100) {
        s /= BigNum(100);
        s *= BigNum(level) * 3 + 100;
    }
    if (artifactLevel(kArtifactPurchase) != 0) s *= 1000;
    s *= achievementFactor(achievementLevel(kAchievementSilverBag));
    s *= achievementFactor(achievementLevel(kAchievementThrifty));
    if (const std::int32_t vip = ctx.get<VipSystem>().vipLvl; vip >= 1 && vip <= 10) s *= vip + 1;
    if (flags(rt).isGnomeStinginess) s *= 2;
    if (ctx.get<Bonuses>().moneyBonus) s *= 2;
    if (useProgress) {
        progress.SilverBag();
        progress.Thrifty(s);
    }
    return s;
}

void Drop::DropEntities(std::int32_t lvl, std::int32_t lvlMob) {
    Runtime& rt = runtime();
    PrefStore& store = rt.prefs();
    if (!store.hasKey("isEntitiesDrop")) store.setInt("isEntitiesDrop", 104);
    if (!store.hasKey("isEntitiesDropBoss")) store.setInt("isEntitiesDropBoss", 104);
    std::int32_t n = static_cast<std::int32_t>((static_cast<std::int64_t>(lvl) - 80) / 25);
    if (n == 0) n = 1;
    const char* key = lvlMob == 5 ? "isEntitiesDrop" : lvlMob == 10 ? "isEntitiesDropBoss" : nullptr;
    if (!key) return;
    if (rt.random().range(0, 3) != 0) return;
    if (store.getInt(key) >= lvl) return;
    store.setInt(key, lvl);
    gameContext(rt).get<GameInfo>().money.add(&Money::entitiesInactive, BigNum(n));
    gameContext(rt).get<ProgressInfo>().entitiesEvent += n;
}

}  // namespace tenfold
