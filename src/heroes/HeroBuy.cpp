/*
 * Runs the card of one ore offer: setUp fills in the price and connects the button, onShown hides
 * the card of an owned hero or refreshes the rest, and Buy makes the purchase. Buy works on copies
 * of the hero and the purse and writes both back before it requests the save and the recount.
 */
#include "heroes/HeroBuy.h"

#include "combat/Damage.h"
#include "combat/DropPopup.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/SaveRequest.h"
#include "heroes/HeroLvlCount.h"
#include "heroes/HeroSlots.h"
#include "heroes/HeroTexts.h"
#include "platform/Runtime.h"

namespace tenfold {

std::int32_t HeroBuy::OrePrice(std::int32_t heroId) {
    for (const OreOffer& o : kOreOffers)
        if (static_cast<std::int32_t>(o.slot) == heroId) return o.price;
    return 0;
}

void HeroBuy::onShown() {
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    // A negative slot becomes a huge unsigned number and so fails the bounds check as well.
    const auto slot = static_cast<std::size_t>(heroIdBlock);
    if (slot < game.Heroes.size() && game.Heroes[slot].isBoughtDonate) {
        object().setActive(false);
        return;
    }
    refreshTexts();  // the language may have changed while it was hidden
    showAffordable(game.money.ore);
}

void HeroBuy::Buy(std::int32_t heroId) {
    Runtime& rt = runtime();
    GameContext ctx(rt);
    GameInfo& game = ctx.get<GameInfo>();
    const auto slot = static_cast<std::size_t>(heroId);
    if (heroId < 0 || slot >= game.Heroes.size()) return;
    Hero h = game.Heroes[slot];
    Money purse = game.money;
    const std::int32_t price = OrePrice(heroId);
    // At a price of 50, exactly 50 ore buys and 49 does not. A hero already owned is refused
    // whatever the purse holds, so a repeated press charges nothing, and a price of 0 never counts
    // as free.
    const bool bought = price > 0 && !h.isBoughtDonate && static_cast<BigNum>(purse.ore) >= price;
    if (bought) {
        purse.add(&Money::ore, BigNum(-price));
        ctx.get<DropPopup>().CreatePopup(heroText(rt, h.nameId), h.icon);
        object().setActive(false);
        h.lvlNow = 1;
        h.isBoughtDonate = true;
    }
    game.Heroes[slot] = h;
    game.money = purse;
    requestSave(rt);
    if (!bought) return;
    // The new hero fights at once, and its row shows on the ore page.
    RecountDPC(rt);
    if (heroLvlCount) heroLvlCount->OpenOreHeroes();
}

void HeroBuy::setUp() {
    if (priceText) priceText->text = std::to_string(OrePrice(heroIdBlock));
    // Each call adds a listener, so setUp is meant to run once per card. The slot is read at the
    // press, not here.
    if (buyButton)
        if (Button* b = buyButton->getComponent<Button>()) b->addListener([this] { Buy(heroIdBlock); });
}

void HeroBuy::refreshTexts() {
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    const auto slot = static_cast<std::size_t>(heroIdBlock);
    if (slot >= game.Heroes.size()) return;
    const Hero& h = game.Heroes[slot];
    if (heroName) heroName->text = heroText(runtime(), h.nameId);
    if (icon) icon->picture = h.icon;
    if (pale) pale->picture = h.pale;
}

void HeroBuy::showAffordable(const BigNum& ore) {
    if (Button* b = buyButton ? buyButton->getComponent<Button>() : nullptr)
        b->interactable = ore >= OrePrice(heroIdBlock);
}

// A new pointer into the scene needs an entry here too, or it is left out of the remapping when
// the card is copied.
void HeroBuy::remapReferences(const ReferenceMap& map) {
    map.remap(heroName);
    map.remap(priceText);
    map.remap(icon);
    map.remap(pale);
    buyButton = map.map(buyButton);
    map.remap(heroLvlCount);
}

}  // namespace tenfold
