// What the reward panels ask of the in-app store without knowing it: an offer button asks for a
// product by its identifier, and the daily rewards ask whether a subscription is active. The
// purchases subsystem serves both (rt.statics<StoreRequests>()); while nothing serves them a
// purchase cannot be started and no subscription is active.
#pragma once

#include <set>
#include <string>

#include "platform/Signal.h"

namespace tenfold {

struct StoreRequests {
    // Starts the store's purchase of a product ("sale_1", "silverwing", ...).
    Signal<std::string> purchase;
    // The subscription product identifiers ("week_gold", ...) the store reports as active; the
    // store side keeps it and raises subscriptionsChanged when it changes.
    std::set<std::string> activeSubscriptions;
    Signal<> subscriptionsChanged;

    bool served() const { return purchase.size() > 0; }
    bool subscriptionActive(const std::string& productId) const {
        return activeSubscriptions.count(productId) > 0;
    }
    // False, with nothing started, while nothing serves the store.
    bool Buy(const std::string& productId) {
        if (!served()) return false;
        purchase.emit(productId);
        return true;
    }
};

}  // namespace tenfold
