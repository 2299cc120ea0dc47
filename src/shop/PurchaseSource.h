// The grants of completed store purchases. One PurchaseSource serves the whole game, whatever
// panels are open: it is the store's one listener, so a purchase is granted by exactly one handler.
// A completed purchase is granted only once the stored game has been loaded (before that, a grant
// would be written over by the load, or the next save would write the unloaded start over the
// player's game); until then the store keeps delivering it. Granted and damage recounted, the
// whole game is saved whatever the purse holds, with the purchase's token among the granted ones
// (GrantedPurchases). It is acknowledged only once that save was committed to the store, so a game
// killed at any moment has the purchase either granted in its store or still pending, and a
// delivery of a token the store holds as granted is acknowledged without a second grant.
//
// It also serves the panels' purchase requests (core/StoreRequests.h) and keeps the active
// subscriptions there from the store's records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Hero.h"
#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/Store.h"

namespace tenfold {

// The purchases granted and not yet acknowledged, by token (rt.statics<GrantedPurchases>()); saved
// as "PurchasesGranted", one token a line.
struct GrantedPurchases {
    struct Entry {
        std::string token;
        // The store's commit count at the grant; a later commit holds the grant. Entries read from
        // the store are held already.
        std::uint64_t commitAtGrant = 0;
        bool stored = false;
    };
    std::vector<Entry> entries;

    const Entry* find(const std::string& token) const;
    std::string text() const;
    void read(const std::string& text);  // every entry held by the store
};

// The roster slots of a product that grants heroes and nothing else (a paid hero, a hero pack);
// empty for every other product.
const std::vector<std::size_t>& productHeroes(const std::string& productId);

class PurchaseSource : public Component {
public:
    std::vector<Hero> Heroes;  // the roster, taken afresh at every purchase

    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;

    void OnPurchaseComplete(const PurchaseRecord& purchase);
    void OnPurchaseFailure(const std::string& productId, PurchaseFailureReason reason);
    // Grants a product to the game's records and purse; false for an identifier it does not know.
    bool Grant(const std::string& productId);
    // Follows the store's subscription records into StoreRequests.
    void RefreshSubscriptions();
    // Acknowledges the grants of this run that a commit of the store now holds.
    void AcknowledgeHeld();

private:
    void grantHero(std::size_t slot);
    void grantArtifactLevel(std::size_t index);

    Connection purchaseRequests_;
    Connection committed_;
};

}  // namespace tenfold
