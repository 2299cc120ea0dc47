/*
 * Shows the test store's payment sheet and the test ad service's video, and passes button presses
 * back to those services. A signal makes PurchaseSheet or VideoOverlay activate its window; the
 * component on that window then asks the service every frame and deactivates its own object when
 * nothing is waiting or playing.
 */
#include "shop/SandboxPanels.h"

#include <algorithm>
#include <cmath>

#include "localization/LocalizationManager.h"
#include "platform/Ads.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "shop/ShopContent.h"

namespace tenfold {
namespace {

// Null when the runtime runs another store service; callers check for it, and the sheet then stays
// idle.
SandboxStoreService* sandboxStore(Runtime& rt) {
    return dynamic_cast<SandboxStoreService*>(&rt.storeService());
}

SandboxAdService* sandboxAds(Runtime& rt) {
    return dynamic_cast<SandboxAdService*>(&rt.ads());
}

}  // namespace

void PurchaseSheet::onCreated() {
    if (SandboxStoreService* store = sandboxStore(runtime())) {
        opened_ = store->sheetOpened.connect([this] { open(); });
        // A purchase may have been waiting before this connection existed, and its signal would
        // have been missed.
        if (store->awaitingConfirmation()) open();
    }
}

void PurchaseSheet::open() {
    Runtime& rt = runtime();
    SandboxStoreService* store = sandboxStore(rt);
    if (!store || !store->awaitingConfirmation()) return;
    const std::string& id = *store->awaitingConfirmation();
    const ShopProduct* p = rt.statics<ShopContent>().find(id);
    // A product absent from the shop content is shown by its bare identifier, with an empty price.
    if (product) product->text = p ? LocalizationManager::GetTranslate(rt, p->nameKey) : id;
    if (price) price->text = p ? p->price : "";
    if (window) window->setActive(true);
}

void PurchaseSheet::Confirm() {
    if (auto* store = sandboxStore(runtime())) store->confirm();
}

void PurchaseSheet::Decline() {
    if (auto* store = sandboxStore(runtime())) store->decline();
}

void PurchaseSheet::Cancel() {
    if (auto* store = sandboxStore(runtime())) store->cancel();
}

void PurchaseSheetWindow::onFrame() {
    SandboxStoreService* store = sandboxStore(runtime());
    if (!store || !store->awaitingConfirmation()) object().setActive(false);
}

void VideoOverlay::onCreated() {
    if (SandboxAdService* ads = sandboxAds(runtime())) {
        started_ = ads->videoStarted.connect([this] {
            if (window) window->setActive(true);
        });
        if (ads->playing() && window) window->setActive(true);
    }
}

void VideoOverlay::Close() {
    if (SandboxAdService* ads = sandboxAds(runtime())) ads->closeVideo();
}

void VideoWindow::onFrame() {
    SandboxAdService* ads = sandboxAds(runtime());
    const SandboxVideo* video = ads ? ads->playing() : nullptr;
    if (!video) {
        object().setActive(false);
        return;
    }
    // Rounded up, so 2.1 seconds shows as 3 and 0 appears only when no time is left.
    if (countdown)
        countdown->text = std::to_string(static_cast<long>(std::ceil(std::max(0.0, video->secondsLeft))));
}

}  // namespace tenfold
