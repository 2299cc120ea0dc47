/*
 * Fills in what each hero derives from its authored fields: the damage and price texts become big
 * numbers, and the rarity gives the level cap, frame picture and title. Three passes over the same
 * roster do this at creation, none relying on another's result. A hero added or changed later
 * keeps its old derived values until the passes run again.
 */
#include "core/GameInfo.h"

#include "platform/Runtime.h"

namespace tenfold {
namespace {

constexpr std::int32_t kTierCaps[11] = {600, 800, 1200, 1500, 2000, 3000, 4000, 5000, 7500, 10000, 15000};
constexpr const char* kTitles[6] = {"Knight", "Berserk", "General", "Hero", "Overlord", "Lord"};

// An unparsable text is logged with the hero's name and counts as 0, so the pass goes on to the
// other heroes.
BigNum parseOrLog(Runtime& rt, const Hero& hero, const std::string& text) {
    if (auto v = BigNum::parse(text)) return *v;
    rt.log().write(hero.name + " - у него косяк: " + text);
    return BigNum(0);
}

}  // namespace

void GameInfo::onCreated() {
    registerSingleton<GameInfo>();
    // The passes run on the instance the runtime holds, which is another object if one was
    // registered earlier.
    GameInfo* registered = runtime().instance<GameInfo>();
    registered->DamageStringUpdate();
    registered->MaxLvlUpdate();
    registered->RarityPale();
}

void GameInfo::DamageStringUpdate() {
    for (auto& slot : Heroes) {
        Hero h = slot;
        const BigNum damage = parseOrLog(runtime(), h, h.startDamageString);
        const BigNum price = parseOrLog(runtime(), h, h.startPriceString);
        h.startDamage = damage;
        h.upgradeDamage = damage;
        h.startPrice = price;
        slot = std::move(h);
    }
}

void GameInfo::MaxLvlUpdate() {
    for (auto& slot : Heroes) {
        Hero h = slot;
        h.lvlMax = RarityLvlMax(h.rarity);
        slot = std::move(h);
    }
}

void GameInfo::RarityPale() {
    for (auto& slot : Heroes) {
        Hero h = slot;
        const int tier = RarityTier(h.rarity);
        h.pale =
            tier < static_cast<int>(pales.size()) ? pales[static_cast<std::size_t>(tier)] : std::string();
        h.rank = RarityTxt(h.rarity);
        slot = std::move(h);
    }
}

// Rarities 5 to 54 share a tier by tens: 37 gives 5 + 32 / 10 = 8, a cap of 7500. The result must
// stay within 0 to 10, since RarityLvlMax indexes with it unchecked.
int GameInfo::RarityTier(int r) {
    if (r <= 0) return 0;
    if (r <= 4) return r;
    if (r >= 55) return 10;
    return 5 + (r - 5) / 10;
}

std::int32_t GameInfo::RarityLvlMax(int r) {
    return kTierCaps[RarityTier(r)];
}

std::int32_t GameInfo::TopHeroLevel() {
    std::int32_t top = 0;
    for (const std::int32_t cap : kTierCaps) top = std::max(top, cap);
    return top;
}

std::string GameInfo::RarityTxt(int r) {
    switch (r) {
        case 1:
            return "Recruit";
        case 2:
            return "Soldier";
        case 3:
            return "Guardian";
        case 4:
            return "Warrior";
        default:
            break;
    }
    if (r <= 0) return "Common";
    if (r > 64) return "Lord 10";
    // Here r is 5 to 64, so title stays within 0 to 5. Rarity 27 gives title 2 and step 3,
    // "General 3"; 25 gives plain "General".
    const int title = (r - 5) / 10;
    const int step = (r - 5) % 10 + 1;
    std::string text = kTitles[title];
    if (step > 1) text += " " + std::to_string(step);
    return text;
}

}  // namespace tenfold
