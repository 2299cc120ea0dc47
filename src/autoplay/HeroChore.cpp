/*
 * Spends silver greedily through the hero panel: a scan ranks what the next level of each eligible
 * row brings per silver, and the loop presses the winner's button, then scans again, because a
 * purchase changes levels, prices and the silver left. The scan also reads rows on hidden pages,
 * so the winner's page is brought up before the press. The step size and the shard crafting are
 * settled before the first scan, and no state is kept between runs.
 */
#include "autoplay/HeroChore.h"

#include <cmath>
#include <limits>

#include "autoplay/ElevationChore.h"
#include "combat/Damage.h"
#include "core/ContentSlots.h"
#include "core/GameInfo.h"
#include "heroes/HeroBuyPanel.h"
#include "heroes/HeroLvlCount.h"
#include "heroes/HeroPrice.h"

namespace tenfold::autoplay {
namespace {

// Each name is both a child of Pages and a button under PageTabs, so it must match in both places.
constexpr const char* kPages[] = {"Silver", "Shards", "Ore", "Paid"};

// The damage a hero deals at a level, as its row's damage read-out counts it.
BigNum heroDamage(const Hero& h, std::int32_t lvl) {
    // (rarity x skills + 1) x startDamage x lvl: with modifiers 2 and 3 at level 10, that is 7 x
    // 10 = 70 times startDamage.
    BigNum mod = Damage::GetStaticModifierRarity(h.rarity);
    mod *= Damage::GetStaticModifierSkills(lvl);
    mod += 1;
    BigNum d = h.startDamage;
    d *= mod;
    d *= lvl;
    return d;
}

// Zero has no logarithm: minus infinity keeps a purchase that gains nothing from ever beating the
// starting worth.
double lnOrMinus(const BigNum& v) {
    return v > BigNum(0) ? v.ln() : -std::numeric_limits<double>::infinity();
}

// What the row's price label says one level costs (a hidden row's label may not have been drawn yet).
BigNum priceOf(const GameInfo& info, const Hero& h) {
    const std::uint64_t discount =
        info.Artifacts.size() > kArtifactHeroDiscount ? info.Artifacts[kArtifactHeroDiscount].lvlNow : 0;
    return HeroPrice(h.startPrice, h.lvlNow, 1, discount);
}

struct Offer {
    HeroBuyPanel* row = nullptr;
    BigNum price;
    // Logarithms turn the ratio into a subtraction that fits a double: 1000 damage for 10 silver
    // is ln 100, about 4.6, and beats 3000 for 100, ln 30, about 3.4.
    double worth = -std::numeric_limits<double>::infinity();  // ln(damage gained / silver)
};

Offer bestOffer(PlayerHands& hands, const PlayContext& context) {
    GameInfo* info = hands.rt().instance<GameInfo>();
    Offer best;
    SceneObject* pages = hands.rt().find("Canvas/Panels/Heroes/Pages");
    if (!info || !pages) return best;
    const bool forElevation = info->Heroes.size() > ElevationChore::kGateHero &&
                              info->Heroes[ElevationChore::kGateHero].lvlNow < ElevationChore::kGateLevel &&
                              ElevationChore::worthElevating(*info, context);
    for (const char* page : kPages) {
        SceneObject* list = pages->find(std::string(page) + "/List");
        if (!list) continue;
        for (const auto& child : list->children()) {
            HeroBuyPanel* row = child->getComponent<HeroBuyPanel>();
            SceneObject* buy = child->find("Buy");
            // A row the list hides (a hero not yet revealed) is skipped; a row on another page is not.
            if (!row || !buy || !child->activeSelf()) continue;
            if (row->heroId < 0 || static_cast<std::size_t>(row->heroId) >= info->Heroes.size()) continue;
            const Hero& h = info->Heroes[static_cast<std::size_t>(row->heroId)];
            if (!buy->activeSelf() || h.isDead || h.lvlNow >= h.lvlMax) continue;
            if (h.isSharded && !h.isBought) continue;
            BigNum gain;
            double share = 1;
            if (row->heroId == 0) {
                gain = h.startDamage;  // a tap a level stronger
                // Turns damage per tap into an average per second, comparable with the heroes': 5
                // taps a second over a twelfth of the day weigh about 0.42. At zero the row is
                // skipped below, before its logarithm is taken.
                share = context.tapsPerSecond * context.tappingShare;
            } else {
                gain = heroDamage(h, h.lvlNow + 1) - heroDamage(h, h.lvlNow);
            }
            if (share <= 0) continue;
            const BigNum price = priceOf(*info, h);
            double worth = lnOrMinus(gain) + std::log(share) - lnOrMinus(price);
            // Infinite worth puts the gate hero ahead of any finite offer even when it is
            // unaffordable, so the caller then saves for it.
            if (forElevation && static_cast<std::size_t>(row->heroId) == ElevationChore::kGateHero)
                worth = std::numeric_limits<double>::infinity();
            if (worth > best.worth) best = {row, price, worth};
        }
    }
    return best;
}

void showPage(PlayerHands& hands, const char* page) {
    hands.press(std::string("Canvas/Panels/Heroes/PageTabs/") + page);
}

}  // namespace

void HeroChore::run(PlayerHands& hands, const PlayContext& context) {
    if (!hands.openTab("Heroes")) return;
    // One level a press.
    if (auto* step = hands.component<HeroLvlCount>("Canvas/Panels/Heroes/Step"))
        for (int i = 0; i < 4 && step->lvlStat != 0; ++i) hands.press("Canvas/Panels/Heroes/Step");
    GameInfo* info = hands.rt().instance<GameInfo>();
    // Shard heroes whose shards are complete are crafted on their page.
    showPage(hands, "Shards");
    if (SceneObject* list = hands.rt().find("Canvas/Panels/Heroes/Pages/Shards/List"))
        for (const auto& child : list->children())
            if (SceneObject* craft = child->find("Craft"); craft && craft->activeInHierarchy())
                if (Button* b = craft->getComponent<Button>()) b->press();
    for (int presses = 0; presses < kMaxPressesPerRun; ++presses) {
        const Offer offer = bestOffer(hands, context);
        if (!offer.row || !info) break;
        const BigNum silver = info->money.silver;
        // Stops instead of falling back to a cheaper row, which would spend the silver being
        // saved.
        if (offer.price > silver) break;  // saving up for it
        // Its page first: only a row on screen takes the press.
        SceneObject* row = &offer.row->object();
        // Rows sit at Pages/<page>/List/<row>, so the grandparent's name tells which page to show.
        for (const char* page : kPages)
            if (row->parent() && row->parent()->parent() && row->parent()->parent()->name() == page &&
                !row->activeInHierarchy())
                showPage(hands, page);
        const std::int32_t before = info->Heroes[static_cast<std::size_t>(offer.row->heroId)].lvlNow;
        SceneObject* buy = row->find("Buy");
        Button* button = buy ? buy->getComponent<Button>() : nullptr;
        if (!button || !button->press()) break;
        // A press that raised no level would be chosen again by the next scan, so the run ends
        // here.
        if (info->Heroes[static_cast<std::size_t>(offer.row->heroId)].lvlNow == before) break;
    }
    showPage(hands, "Silver");
    hands.closeTab("Heroes");
}

}  // namespace tenfold::autoplay
