/*
 * Acts out a store purchase against local preferences: purchase() vets a product and opens the
 * sheet, and confirm(), decline() or cancel() then answers it. Failures queue in memory and paid
 * records are written to prefs_; both reach the game only through poll(). A record is delivered
 * again and again until acknowledge() removes its token. Subscriptions keep their start time under
 * separate keys built by setCatalogue(), so that has to run before subscriptions() can find any.
 */
#include <algorithm>
#include <sstream>
#include <utility>

#include "platform/PrefStore.h"
#include "platform/Store.h"

namespace tenfold {

std::string_view purchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            break;
    }
    return "Unknown";
}

void SandboxStoreService::setCatalogue(std::vector<StoreProduct> products) {
    catalogue_ = std::move(products);
    // The keys are rebuilt with the catalogue, so a subscription missing from the new one is no
    // longer reported, though its stored start time stays in prefs_.
    subscriptionKeys_.clear();
    for (const StoreProduct& p : catalogue_)
        if (p.type == StoreProduct::Type::Subscription)
            subscriptionKeys_.emplace_back(kSubscriptionPrefix + p.id, p.subscriptionDays);
}

// The result points into catalogue_ and holds only until the next setCatalogue(); an unknown id
// gives null.
const StoreProduct* SandboxStoreService::product(const std::string& id) const {
    auto it =
        std::find_if(catalogue_.begin(), catalogue_.end(), [&](const StoreProduct& p) { return p.id == id; });
    return it == catalogue_.end() ? nullptr : &*it;
}

// Only queues the failure: the handler runs from the next poll(), not inside purchase() or
// decline().
void SandboxStoreService::fail(const std::string& productId, PurchaseFailureReason reason) {
    failures_.emplace_back(productId, reason);
}

void SandboxStoreService::purchase(const std::string& productId) {
    if (unavailable) return fail(productId, PurchaseFailureReason::PurchasingUnavailable);
    if (awaiting_) return fail(productId, PurchaseFailureReason::ExistingPurchasePending);
    const StoreProduct* p = product(productId);
    if (!p) return fail(productId, PurchaseFailureReason::ProductUnavailable);
    // A subscription that runs is not sold again (its term would start over), as the real stores
    // refuse it.
    if (p->type == StoreProduct::Type::Subscription) {
        const DateTime now = clock_.now();
        for (const SubscriptionInfo& s : subscriptions())
            if (s.productId == productId && s.activeAt(now))
                return fail(productId, PurchaseFailureReason::DuplicateTransaction);
    }
    // A paid but unacknowledged record blocks a second sale of the same product, except for
    // consumables, which may have several records open at once.
    const std::vector<PurchaseRecord> open = pending();
    if (p->type != StoreProduct::Type::Consumable &&
        std::any_of(open.begin(), open.end(),
                    [&](const PurchaseRecord& r) { return r.productId == productId; }))
        return fail(productId, PurchaseFailureReason::ExistingPurchasePending);
    // Set before the signal, so a listener that answers at once with confirm() finds the product
    // waiting.
    awaiting_ = productId;
    sheetOpened.emit();
}

bool SandboxStoreService::confirm() {
    if (!awaiting_) return false;
    // The exchange empties awaiting_ as it reads it, so one sheet is answered once and a second
    // confirm() returns false.
    const std::string productId = *std::exchange(awaiting_, std::nullopt);
    // The payment: recorded before anything is granted, in the same profile as the game.
    const std::int32_t token = prefs_.getInt(kNextTokenKey, 1);
    // The counter moves on before the record is written, so tokens are not reused. With no stored
    // counter the first sale is "T1" and 2 is stored.
    prefs_.setInt(kNextTokenKey, token + 1);
    std::vector<PurchaseRecord> records = pending();
    records.push_back({"T" + std::to_string(token), productId});
    writePending(records);
    paidSinceLastLook_ = true;
    const StoreProduct* p = product(productId);
    if (p && p->type == StoreProduct::Type::Subscription)
        prefs_.setString(kSubscriptionPrefix + productId, clock_.now().toStoredText());
    return true;
}

bool SandboxStoreService::decline() {
    if (!awaiting_) return false;
    fail(*std::exchange(awaiting_, std::nullopt), PurchaseFailureReason::PaymentDeclined);
    return true;
}

bool SandboxStoreService::cancel() {
    if (!awaiting_) return false;
    fail(*std::exchange(awaiting_, std::nullopt), PurchaseFailureReason::UserCancelled);
    return true;
}

// One record a line: the token, a blank, the product identifier. Lines that do not read so are
// dropped (the store was damaged); the game never sees them.
std::vector<PurchaseRecord> SandboxStoreService::pending() const {
    // Parsed afresh into a new vector on each call, so a listener may acknowledge records while
    // poll() walks its own copy.
    std::vector<PurchaseRecord> records;
    std::istringstream lines(prefs_.getString(kPendingKey));
    std::string line;
    while (std::getline(lines, line)) {
        const auto blank = line.find(' ');
        // Splits at the first blank, so "T7 gems" gives token T7 and product gems. An empty token
        // (blank at 0) or an empty product (blank at the end) drops the line.
        if (blank == std::string::npos || blank == 0 || blank + 1 >= line.size()) continue;
        records.push_back({line.substr(0, blank), line.substr(blank + 1)});
    }
    return records;
}

void SandboxStoreService::writePending(const std::vector<PurchaseRecord>& records) {
    if (records.empty()) {
        // With the key gone, poll() can tell from hasKey() alone that nothing is open.
        prefs_.deleteKey(kPendingKey);
        return;
    }
    std::string text;
    for (const PurchaseRecord& r : records) text += r.token + " " + r.productId + "\n";
    prefs_.setString(kPendingKey, text);
}

void SandboxStoreService::acknowledge(const std::string& token) {
    std::vector<PurchaseRecord> records = pending();
    const auto before = records.size();
    std::erase_if(records, [&](const PurchaseRecord& r) { return r.token == token; });
    // An unknown or already acknowledged token changes nothing and costs no write.
    if (records.size() != before) writePending(records);
}

std::vector<SubscriptionInfo> SandboxStoreService::subscriptions() const {
    std::vector<SubscriptionInfo> out;
    for (const auto& [key, days] : subscriptionKeys_) {
        if (!prefs_.hasKey(key)) continue;
        const auto bought = DateTime::parseStoredText(prefs_.getString(key));
        if (!bought) continue;
        // The term is computed, not stored: 30 days add 2,592,000 seconds to the purchase time.
        // Expired terms are returned too, so callers have to test activeAt() as purchase() does.
        out.push_back({key.substr(std::string_view(kSubscriptionPrefix).size()), *bought,
                       *bought + TimeSpan::seconds(std::int64_t{days} * 86400)});
    }
    return out;
}

void SandboxStoreService::poll(double realTime) {
    if (!failures_.empty()) {
        // Taken out of the member first: a handler that calls purchase() and fails again appends
        // to failures_ for the next poll, not to the list being walked.
        const auto failures = std::move(failures_);
        failures_.clear();
        if (onPurchaseFailure)
            for (const auto& [productId, reason] : failures) onPurchaseFailure(productId, reason);
    }
    // Without a listener the paid flag and the records stay as they are, so a listener set later
    // still gets them.
    if (!onPurchaseComplete) return;
    // The records are looked at four times a second, and at the next poll after a payment.
    if (!paidSinceLastLook_ && realTime < nextLook_) return;
    paidSinceLastLook_ = false;
    nextLook_ = realTime + kLookSeconds;
    if (!prefs_.hasKey(kPendingKey)) return;
    // Delivered until acknowledged; a listener that cannot take one yet hears it again.
    for (const PurchaseRecord& r : pending()) onPurchaseComplete(r);
}

}  // namespace tenfold
