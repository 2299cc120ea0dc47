/*
 * Shows a product's price, keeps a hero button in step with the roster, and hands a press to
 * StoreRequests.
 */
#include "shop/StoreButtons.h"

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/StoreRequests.h"
#include "platform/widgets/Widgets.h"
#include "shop/ShopContent.h"

namespace tenfold {

void StoreButton::onShown() {
    const ShopProduct* p = runtime().statics<ShopContent>().find(productId);
    if (price) price->text = p ? p->price : "";
}

void StoreButton::onAfterFrame() {
    // A plain button leaves here, before -1 could be converted into a huge unsigned slot.
    if (heroSlot < 0 || !owned) return;
    const GameInfo* game = gameContext(runtime()).find<GameInfo>();
    const auto slot = static_cast<std::size_t>(heroSlot);
    // Without GameInfo, or with a slot past the roster, the hero counts as not owned.
    const bool isOwned = game && slot < game->Heroes.size() && game->Heroes[slot].isBoughtDonate;
    if (owned->activeSelf() != isOwned) owned->setActive(isOwned);
    // A hero owned already would gain nothing from a second purchase.
    if (Button* button = object().getComponent<Button>()) button->interactable = !isOwned;
}

void StoreButton::Buy() {
    runtime().statics<StoreRequests>().Buy(productId);
}

}  // namespace tenfold
