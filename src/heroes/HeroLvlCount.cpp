/*
 * Runs the hero list: builds its rows and ore offers from templates, keeps the shared step,
 * decides which rows show, and buys levels across all hired heroes. BuildRows comes first and
 * sorts the rows into one list per page; the filters then switch those rows on or off from the
 * game's state and the stored hired count. Rows hold a pointer back to this object. After a frame
 * in which the purse was written, the active rows and offers check their buttons again.
 * BuyEveryHero works out its purchase on local copies, then writes purse, heroes and progress and
 * redraws.
 */
#include "heroes/HeroLvlCount.h"

#include <functional>
#include <queue>

#include "combat/Damage.h"
#include "core/ContentError.h"
#include "core/ContentSlots.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/GameSignals.h"
#include "core/SaveRequest.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "heroes/HeroBuy.h"
#include "heroes/HeroBuyPanel.h"
#include "heroes/HeroInfo.h"
#include "heroes/HeroKeys.h"
#include "heroes/HeroPrice.h"
#include "heroes/HeroSlots.h"
#include "heroes/TemplateCopy.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

// Indexed by lvlStat; the most step has no entry because its caption is translated.
constexpr const char* kStepTexts[4] = {"x1", "x10", "x25", "x100"};

// A hero the press on every hero levels: hired, alive, below its cap.
bool levelsWithEveryHero(const Hero& h) {
    // Level 0 means not hired, so this press levels heroes but hires none. A shard hero must also
    // be marked as bought.
    return h.lvlNow >= 1 && h.lvlNow < h.lvlMax && !h.isDead && (!h.isSharded || h.isBought);
}

// A copy of the same assignment: the amount has not changed, and nothing needs unmasking.
bool sameGuardedValue(const SafeBigInt& a, const SafeBigInt& b) {
    // A different masking may still hide an equal amount; that costs one needless refresh of the
    // buttons.
    return a.masking() == b.masking();
}

bool anyShown(const std::vector<SceneObject*>& rows) {
    // Asks for the row's own switch, so the answer holds even while the page around it is hidden.
    for (const SceneObject* o : rows)
        if (o->activeSelf()) return true;
    return false;
}

}  // namespace

std::int32_t HeroLvlCount::step() const {
    return StepOf(lvlStat);
}

void HeroLvlCount::BuildRows() {
    // Existing rows end the call, so a second run cannot double the list.
    if (!heroBuyPanel.empty() || !rowTemplate) return;
    // A bound heroName stands for the whole binding. The test comes before the first copy, so a
    // failure leaves no half-built list.
    const HeroBuyPanel* shape = rowTemplate->getComponent<HeroBuyPanel>();
    if (!shape || !shape->heroName)
        throw ContentError("the hero list's row template '" + rowTemplate->path() +
                           "' needs its HeroBuyPanel bound before the list is built: it must come "
                           "before the step selector in the layout");
    Runtime& rt = runtime();
    const GameInfo& game = gameContext(rt).get<GameInfo>();
    // The ore offers head the ore page.
    if (offerTemplate && oreList)
        for (const OreOffer& offer : kOreOffers) {
            if (offer.slot >= game.Heroes.size()) continue;
            SceneObject& card = copyTemplate(*offerTemplate, *oreList, "Offer" + std::to_string(offer.slot));
            if (HeroBuy* buy = card.getComponent<HeroBuy>()) {
                buy->heroIdBlock = static_cast<std::int32_t>(offer.slot);
                buy->heroLvlCount = this;
                // Runs after the slot and the back pointer are set, so the offer can rely on both.
                buy->setUp();
                oreOffers.push_back(buy);
            }
            card.setActive(!game.Heroes[offer.slot].isBoughtDonate);
        }
    for (std::size_t slot = 0; slot < game.Heroes.size(); ++slot) {
        const HeroPage page = pageOf(slot, game.Heroes[slot]);
        SceneObject* list = page == HeroPage::Shards ? shardsList
                            : page == HeroPage::Ore  ? oreList
                            : page == HeroPage::Paid ? paidList
                                                     : silverList;
        // A page without a list drops its heroes, so heroBuyPanel can be shorter than the roster.
        // Find a row's hero through heroId, not through its index.
        if (!list) continue;
        SceneObject& row = copyTemplate(*rowTemplate, *list, "Hero" + std::to_string(slot));
        // Needs no null test: the template was checked above to carry this component.
        HeroBuyPanel* panel = row.getComponent<HeroBuyPanel>();
        panel->heroId = static_cast<std::int32_t>(slot);
        panel->heroLvlCount = this;
        panel->wireButtons();
        heroBuyPanel.push_back(panel);
        switch (page) {
            case HeroPage::Silver:
                // The tap hero's row is always there; the others are revealed as heroes are hired.
                if (slot == 0)
                    row.setActive(true);
                else
                    heroesPanel.push_back(&row);
                break;
            case HeroPage::Shards:
                heroesShards.push_back(&row);
                break;
            case HeroPage::Ore:
                heroesOre.push_back(&row);
                break;
            case HeroPage::Paid:
                heroesDonate.push_back(&row);
                break;
        }
    }
    // Sets the first visibility of the rows just sorted into the page lists.
    OpenFilters();
}

void HeroLvlCount::showStepText() {
    if (!_lvlCountText) return;
    // A step outside the table falls back to the x1 caption.
    _lvlCountText->text = buysMost() ? LocalizationManager::GetTranslate(runtime(), "Hero_StepMost")
                                     : kStepTexts[lvlStat >= 0 && lvlStat < 4 ? lvlStat : 0];
}

void HeroLvlCount::onCreated() {
    languageChange_ = runtime().statics<Localization>().OnLanguageChange.connect([this] {
        showStepText();
        for (HeroBuyPanel* row : heroBuyPanel) row->refreshTexts();
        for (HeroBuy* offer : oreOffers) offer->refreshTexts();
    });
    // An elevation sets every hero back: the rows show it at once.
    heroesChanged_ = runtime().statics<GameSignals>().heroesChanged.connect([this] { RefreshRows(); });
}

void HeroLvlCount::onShown() {
    showStepText();
    gameContext(runtime()).get<GameInfo>().RarityPale();
    // Ownership and the hired count are read only when a filter runs, so they are read again as
    // the list appears.
    OpenFilters();
}

void HeroLvlCount::onAfterFrame() {
    // The buttons on screen follow the purse when it changed; a row whose price changes checks its
    // own button.
    const Money& purse = gameContext(runtime()).get<GameInfo>().money;
    if (!sameGuardedValue(shownSilver_, purse.silver)) {
        shownSilver_ = purse.silver;
        // Read out once here, so the rows share one plain value.
        const BigNum silver = purse.silver;
        for (HeroBuyPanel* row : heroBuyPanel) {
            if (!row->isActive()) continue;
            if (buysMost())
                row->UpdatePriceInfo();  // the count follows the purse
            else
                row->showAffordable(silver);
        }
    }
    if (!sameGuardedValue(shownOre_, purse.ore)) {
        shownOre_ = purse.ore;
        const BigNum ore = purse.ore;
        for (HeroBuy* offer : oreOffers)
            if (offer->isActive()) offer->showAffordable(ore);
    }
}

void HeroLvlCount::LvlCount() {
    // Steps 0, 1, 2, 3, 4 and back to 0; a value out of range also restarts at x1.
    lvlStat = lvlStat >= kMostStep || lvlStat < 0 ? 0 : lvlStat + 1;
    showStepText();
    for (HeroBuyPanel* row : heroBuyPanel)
        if (row->object().activeInHierarchy()) row->UpdatePriceInfo();
    OpenFilters();
}

void HeroLvlCount::BuyEveryHero() {
    Runtime& rt = runtime();
    GameContext ctx(rt);
    GameInfo& game = ctx.get<GameInfo>();
    // A game without that artifact slot buys at no discount.
    const std::uint64_t discount =
        game.Artifacts.size() > kArtifactHeroDiscount ? game.Artifacts[kArtifactHeroDiscount].lvlNow : 0;
    struct Next {
        BigNum price;
        std::size_t slot;
        // With std::greater this puts the lowest price on top; at equal prices the lower slot goes
        // first, which keeps the result repeatable.
        bool operator>(const Next& o) const { return price != o.price ? price > o.price : slot > o.slot; }
    };
    std::priority_queue<Next, std::vector<Next>, std::greater<>> cheapest;
    std::vector<std::int32_t> levelsNow(game.Heroes.size()), bought(game.Heroes.size(), 0);
    for (std::size_t slot = 0; slot < game.Heroes.size(); ++slot) {
        const Hero& h = game.Heroes[slot];
        levelsNow[slot] = h.lvlNow;
        // A hero has at most one entry in the queue, the price of its next level.
        if (levelsWithEveryHero(h)) cheapest.push({HeroPrice(h.startPrice, h.lvlNow, 1, discount), slot});
    }
    BigNum silver = game.money.silver;
    const BigNum before = silver;
    // The top is the cheapest, so once it is too dear nothing else can be paid. With 100 silver
    // and prices 30 and 50, the 30 goes first and leaves 70; if that hero's next level costs 60,
    // the 50 follows and leaves 20.
    while (!cheapest.empty() && cheapest.top().price <= silver) {
        const Next next = cheapest.top();
        cheapest.pop();
        silver -= next.price;
        const Hero& h = game.Heroes[next.slot];
        bought[next.slot] += 1;
        // Queued again at the price of its new level; a hero that has just reached its cap drops
        // out.
        if (++levelsNow[next.slot] < h.lvlMax)
            cheapest.push({HeroPrice(h.startPrice, levelsNow[next.slot], 1, discount), next.slot});
    }
    // No silver spent: nothing is written, and no recount or save follows.
    if (silver == before) return;

    Money purse = game.money;
    // The difference is negative, so adding it takes the cost out of the purse.
    purse.add(&Money::silver, silver - before);
    game.money = purse;
    ProgressInfo& progress = ctx.get<ProgressInfo>();
    for (std::size_t slot = 0; slot < game.Heroes.size(); ++slot) {
        if (bought[slot] == 0) continue;
        Hero h = game.Heroes[slot];
        h.lvlNow = levelsNow[slot];
        game.Heroes[slot] = h;
        // Quests and Tester count the levels bought, while Fighter is given the level reached:
        // from 10 to 13 that is 3 and 13.
        ctx.get<QuestsLog>().heroUpgradeCount += bought[slot];
        progress.Tester(BigNum(bought[slot]));
        progress.Fighter(BigNum(h.lvlNow));
    }
    progress.Leader();
    // Follows the level writes and precedes the redraw, so the rows and the sheet show the state
    // after the recount.
    RecountDPC(rt);
    RefreshRows();
    if (HeroInfo* sheet = rt.findComponent<HeroInfo>(); sheet && sheet->isOpen())
        sheet->UpdateHeroInfo(sheet->heroIdInfo);
    requestSave(rt);
}

void HeroLvlCount::OpenFilters() {
    OpenSimpleHeroes();
    OpenHeroes();
    OpenOreHeroes();
    OpenDonateHeroes();
}

void HeroLvlCount::OpenSimpleHeroes() {
    const std::int32_t hired = runtime().prefs().getInt(kHiredHeroesKey, 0);
    // With none hired the row at index 0 already shows, as the next hero to hire; two hired show
    // indexes 0 to 2. Both sides are compared as signed, so a negative count would not turn into a
    // huge one.
    for (std::size_t i = 0; i < heroesPanel.size(); ++i)
        heroesPanel[i]->setActive(static_cast<std::int64_t>(hired) >= static_cast<std::int64_t>(i));
}

void HeroLvlCount::OpenHeroes() {
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    for (SceneObject* o : heroesShards) {
        const Hero& h = game.Heroes.at(static_cast<std::size_t>(o->getComponent<HeroBuyPanel>()->heroId));
        // Crafting may use up the shards, so a bought hero keeps its row at a count of 0.
        o->setActive(h.priceShardsHave > 0 || h.isBought);
    }
    if (shardsEmpty) shardsEmpty->setActive(!anyShown(heroesShards));
}

void HeroLvlCount::OpenOreHeroes() {
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    // Row and offer follow the same flag in opposite ways: owning the hero shows its row and
    // removes its card.
    for (SceneObject* o : heroesOre)
        o->setActive(
            game.Heroes.at(static_cast<std::size_t>(o->getComponent<HeroBuyPanel>()->heroId)).isBoughtDonate);
    // An offer is there while its hero is not owned (after a full reset it is for sale again).
    for (HeroBuy* offer : oreOffers)
        offer->object().setActive(
            !game.Heroes.at(static_cast<std::size_t>(offer->heroIdBlock)).isBoughtDonate);
}

void HeroLvlCount::OpenDonateHeroes() {
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    for (SceneObject* o : heroesDonate)
        o->setActive(
            game.Heroes.at(static_cast<std::size_t>(o->getComponent<HeroBuyPanel>()->heroId)).isBoughtDonate);
}

void HeroLvlCount::RefreshRows() {
    // Filters first, so that rows they have just revealed count as on screen in the loop below.
    OpenFilters();
    for (HeroBuyPanel* row : heroBuyPanel)
        if (row->object().activeInHierarchy()) {
            row->UpdatePriceInfo();
            row->UpdateInfo();
        }
}

}  // namespace tenfold
