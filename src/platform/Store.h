// In-app purchases. The game starts a purchase of a product by its identifier; the store takes the
// payment and reports the purchase complete, or failed with a reason. Like the real stores, it
// delivers a completed purchase again (every poll, and after every start) until the game
// acknowledges it, which the game does once the grant is saved: a game that dies between the
// payment and the acknowledgement is granted the purchase at its next start, and never twice.
// Subscriptions are reported with the moment they were bought and when they run out.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Signal.h"

namespace tenfold {

class PrefStore;
class DeviceClock;

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
std::string_view purchaseFailureReasonName(PurchaseFailureReason reason);

struct StoreProduct {
    enum class Type { Consumable, NonConsumable, Subscription };
    std::string id;
    Type type = Type::Consumable;
    std::int32_t subscriptionDays = 0;  // how long a subscription runs from its purchase
};

// A paid purchase the game has not acknowledged yet.
struct PurchaseRecord {
    std::string token;
    std::string productId;
};

struct SubscriptionInfo {
    std::string productId;
    DateTime purchased;
    DateTime expires;
    bool activeAt(DateTime now) const { return now >= purchased && now < expires; }
};

class StoreService {
public:
    virtual ~StoreService() = default;
    // The products the store sells; a purchase of any other identifier fails as unavailable.
    virtual void setCatalogue(std::vector<StoreProduct> products) = 0;
    virtual void purchase(const std::string& productId) = 0;
    // The grant of this purchase is saved: it is not delivered again.
    virtual void acknowledge(const std::string& token) = 0;
    virtual std::vector<SubscriptionInfo> subscriptions() const = 0;
    // Delivers the notices; called once per frame by the runtime.
    virtual void poll(double realTime) = 0;

    // The one listener of each notice. While no listener is set a completed purchase waits, and
    // a listener that does not acknowledge hears it again at the next poll.
    std::function<void(const PurchaseRecord&)> onPurchaseComplete;
    std::function<void(const std::string& productId, PurchaseFailureReason)> onPurchaseFailure;
};

// The store in test mode: no real money. A purchase opens the store's confirmation sheet for the
// product (awaitingConfirmation), which the player confirms (the payment), declines or cancels.
// A payment is recorded as pending in the profile's store ("SandboxStorePending") and delivered
// at the next poll, then four times a second until acknowledged; a subscription's purchase moment on the
// device clock is kept there too
// ("SandboxStoreSubscription" + the product id). A subscription is not sold again while it runs:
// its purchase fails at once as DuplicateTransaction, and its term stays as it was.
class SandboxStoreService : public StoreService {
public:
    static constexpr const char* kPendingKey = "SandboxStorePending";
    static constexpr const char* kNextTokenKey = "SandboxStoreNextToken";
    static constexpr const char* kSubscriptionPrefix = "SandboxStoreSubscription.";

    SandboxStoreService(PrefStore& prefs, const DeviceClock& clock) : prefs_(prefs), clock_(clock) {}

    // Every purchase fails at once as unavailable (a device without the store).
    bool unavailable = false;

    void setCatalogue(std::vector<StoreProduct> products) override;
    const std::vector<StoreProduct>& catalogue() const { return catalogue_; }
    void purchase(const std::string& productId) override;
    void acknowledge(const std::string& token) override;
    std::vector<SubscriptionInfo> subscriptions() const override;
    void poll(double realTime) override;

    // The product on the confirmation sheet, if one is open; sheetOpened is raised when it opens.
    const std::optional<std::string>& awaitingConfirmation() const { return awaiting_; }
    Signal<> sheetOpened;
    // The sheet's answers: pay, refuse the payment, close the sheet. False without an open sheet.
    bool confirm();
    bool decline();
    bool cancel();
    // The paid purchases not acknowledged yet, oldest first.
    std::vector<PurchaseRecord> pending() const;

private:
    const StoreProduct* product(const std::string& id) const;
    void fail(const std::string& productId, PurchaseFailureReason reason);
    void writePending(const std::vector<PurchaseRecord>& records);

    static constexpr double kLookSeconds = 0.25;

    PrefStore& prefs_;
    const DeviceClock& clock_;
    bool paidSinceLastLook_ = true;
    double nextLook_ = 0;
    std::vector<StoreProduct> catalogue_;
    std::vector<std::pair<std::string, std::int32_t>> subscriptionKeys_;  // the key and the days of each
    std::optional<std::string> awaiting_;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures_;
};

}  // namespace tenfold
