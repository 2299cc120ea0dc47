/*
 * Reads a product's price at each showing and, in onAfterFrame, works out afresh whether buying
 * would still gain anything, so a purchase or a lapsed subscription changes the button without a
 * signal.
 */
#include "shop/StoreButtons.h"

#include <algorithm>

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/StoreRequests.h"
#include "platform/widgets/Widgets.h"
#include "shop/PurchaseSource.h"
#include "shop/ShopContent.h"

namespace tenfold {

void StoreButton::onShown() {
    const ShopProduct* p = runtime().statics<ShopContent>().find(productId);
    if (price) price->text = p ? p->price : "";
}

bool StoreButton::wouldGainNothing() {
    Runtime& rt = runtime();
    if (rt.statics<StoreRequests>().subscriptionActive(productId)) return true;
    const GameInfo* game = gameContext(rt).find<GameInfo>();
    // With heroSlot -1 this entry wraps to a huge index, but the next line then picks the
    // product's own list instead.
    const std::vector<std::size_t> single = {static_cast<std::size_t>(heroSlot)};
    const std::vector<std::size_t>& heroes = heroSlot >= 0 ? single : productHeroes(productId);
    // all_of is true for an empty list, so without this check a product that grants no heroes
    // would count as owned.
    if (!game || heroes.empty()) return false;
    return std::all_of(heroes.begin(), heroes.end(), [&](std::size_t slot) {
        return slot < game->Heroes.size() && game->Heroes[slot].isBoughtDonate;
    });
}

void StoreButton::onAfterFrame() {
    const bool soldOut = wouldGainNothing();
    if (owned && owned->activeSelf() != soldOut) owned->setActive(soldOut);
    // Heroes owned already would gain nothing from a second purchase, and a running subscription is
    // not sold again: the real stores refuse it too.
    if (Button* button = object().getComponent<Button>()) button->interactable = !soldOut;
}

void StoreButton::Buy() {
    runtime().statics<StoreRequests>().Buy(productId);
}

}  // namespace tenfold
