// The store in test mode: a purchase waits on its payment sheet, a payment is kept in the profile
// and delivered at every poll until acknowledged (also to a listener that comes later, and after a
// restart on the same store), failures carry their reason, subscriptions their moments.
#include <gtest/gtest.h>

#include "platform/PrefStore.h"
#include "platform/Runtime.h"
#include "platform/Store.h"

namespace tenfold {
namespace {

class FixedClock : public DeviceClock {
public:
    DateTime now() const override { return moment; }
    DateTime moment = DateTime::fromCivilOrZero(2026, 12, 23, 12);
};

std::vector<StoreProduct> catalogue() {
    return {{"ether_100", StoreProduct::Type::Consumable, 0},
            {"week_gold", StoreProduct::Type::Subscription, 7}};
}

TEST(SandboxStoreService, APaymentIsDeliveredUntilAcknowledgedAndWaitsForAListener) {
    MemoryPrefStore prefs;
    FixedClock clock;
    SandboxStoreService store(prefs, clock);
    store.setCatalogue(catalogue());
    store.purchase("ether_100");
    ASSERT_EQ(store.awaitingConfirmation(), std::optional<std::string>("ether_100"));
    ASSERT_TRUE(store.confirm());
    EXPECT_FALSE(store.confirm()) << "the sheet is closed";

    store.poll(0);  // nobody listens yet: the purchase waits
    std::vector<PurchaseRecord> heard;
    store.onPurchaseComplete = [&](const PurchaseRecord& r) { heard.push_back(r); };
    store.poll(1);
    store.poll(2);
    ASSERT_EQ(heard.size(), 2u) << "delivered again while not acknowledged";
    EXPECT_EQ(heard[0].productId, "ether_100");

    // Another process on the same store hears it too, until the game acknowledges it.
    MemoryPrefStore reopened;
    prefs.commit();
    reopened.copyCommittedFrom(prefs);
    SandboxStoreService next(reopened, clock);
    next.setCatalogue(catalogue());
    ASSERT_EQ(next.pending().size(), 1u);
    next.acknowledge(heard[0].token);
    EXPECT_TRUE(next.pending().empty());
    EXPECT_FALSE(reopened.hasKey(SandboxStoreService::kPendingKey));
}

TEST(SandboxStoreService, FailuresCarryTheirReasonAndSubscriptionsTheirWeek) {
    MemoryPrefStore prefs;
    FixedClock clock;
    SandboxStoreService store(prefs, clock);
    store.setCatalogue(catalogue());
    std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
    store.onPurchaseFailure = [&](const std::string& id, PurchaseFailureReason r) {
        failed.emplace_back(id, r);
    };
    store.purchase("no_such");
    store.purchase("ether_100");
    store.purchase("ether_100");
    store.decline();
    store.purchase("ether_100");
    store.cancel();
    store.unavailable = true;
    store.purchase("ether_100");
    store.poll(0);
    const std::vector<std::pair<std::string, PurchaseFailureReason>> expected = {
        {"no_such", PurchaseFailureReason::ProductUnavailable},
        {"ether_100", PurchaseFailureReason::ExistingPurchasePending},
        {"ether_100", PurchaseFailureReason::PaymentDeclined},
        {"ether_100", PurchaseFailureReason::UserCancelled},
        {"ether_100", PurchaseFailureReason::PurchasingUnavailable}};
    EXPECT_EQ(failed, expected);
    EXPECT_TRUE(store.pending().empty());
    EXPECT_EQ(purchaseFailureReasonName(PurchaseFailureReason::PaymentDeclined), "PaymentDeclined");

    store.unavailable = false;
    store.purchase("week_gold");
    store.confirm();
    const auto subs = store.subscriptions();
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_TRUE(subs[0].activeAt(clock.moment + TimeSpan::seconds(7 * 86400 - 1)));
    EXPECT_FALSE(subs[0].activeAt(clock.moment + TimeSpan::seconds(7 * 86400)));

    // Lines of a damaged record are dropped, the good ones kept.
    prefs.setString(SandboxStoreService::kPendingKey, "T7 ether_100\ngarbage\n \nT8 \n");
    ASSERT_EQ(store.pending().size(), 1u);
    EXPECT_EQ(store.pending()[0].token, "T7");
}

}  // namespace
}  // namespace tenfold
