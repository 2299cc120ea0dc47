#include "shop/SandboxPanels.h"

#include <cmath>

#include "localization/LocalizationManager.h"
#include "platform/Ads.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "shop/ShopContent.h"

namespace tenfold {
namespace {

SandboxStoreService* sandboxStore(Runtime& rt) {
    return dynamic_cast<SandboxStoreService*>(&rt.storeService());
}

SandboxAdService* sandboxAds(Runtime& rt) {
    return dynamic_cast<SandboxAdService*>(&rt.ads());
}

}  // namespace

void PurchaseSheet::onFrame() {
    Runtime& rt = runtime();
    SandboxStoreService* store = sandboxStore(rt);
    const bool open = store && store->awaitingConfirmation();
    if (window && window->activeSelf() != open) window->setActive(open);
    if (!open) {
        pauseHold_.release();
        return;
    }
    pauseHold_.hold(rt);
    const std::string& id = *store->awaitingConfirmation();
    const ShopProduct* p = rt.statics<ShopContent>().find(id);
    if (product) product->text = p ? LocalizationManager::GetTranslate(rt, p->nameKey) : id;
    if (price) price->text = p ? p->price : "";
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

void VideoOverlay::onFrame() {
    SandboxAdService* ads = sandboxAds(runtime());
    const SandboxVideo* video = ads ? ads->playing() : nullptr;
    if (window && window->activeSelf() != (video != nullptr)) window->setActive(video != nullptr);
    if (video && countdown)
        countdown->text = std::to_string(static_cast<long>(std::ceil(std::max(0.0, video->secondsLeft))));
}

void VideoOverlay::Close() {
    if (SandboxAdService* ads = sandboxAds(runtime())) ads->closeVideo();
}

}  // namespace tenfold
