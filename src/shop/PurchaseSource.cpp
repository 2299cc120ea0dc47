/*
 * Takes completed purchases from the store to the game's roster, artifacts and purse, and holds
 * back their acknowledgement until a commit contains the grant. OnPurchaseComplete runs Grant,
 * then adds the token to GrantedPurchases with the current commit count and asks for a save; the
 * commit signal then calls AcknowledgeHeld, which settles the tokens that a later commit covers.
 * That list is also written to the save, so a token read back from it stops a second grant.
 * Besides this, a timer compares the active subscriptions and reports changes.
 */
#include "shop/PurchaseSource.h"

#include <set>
#include <sstream>

#include "combat/Damage.h"
#include "combat/DropPopup.h"
#include "core/ContentSlots.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/SaveRequest.h"
#include "core/StoreRequests.h"
#include "localization/LocalizationManager.h"

namespace tenfold {
namespace {

const std::vector<std::size_t> kDragons = {52, 53, 54};
const std::vector<std::size_t> kGods = {55, 56, 57};

}  // namespace

const std::vector<std::size_t>& productHeroes(const std::string& id) {
    // The sale_1 to sale_4 packs are left out because they bring currency or an artifact level;
    // sale_4, for one, adds ether to its three heroes. Grant handles them by name.
    static const std::vector<std::pair<std::string, std::vector<std::size_t>>> kProducts = {
        {"silverwing", {52}},
        {"copper_whirlwind", {53}},
        {"agnia", {54}},
        {"groungs", {55}},
        {"izamira", {56}},
        {"baldor", {57}},
        {"dragon_sale_pack_35", kDragons},
        {"god_sale_pack_35", kGods},
    };
    static const std::vector<std::size_t> kNone;
    for (const auto& [product, heroes] : kProducts)
        if (product == id) return heroes;
    return kNone;
}

void PurchaseSource::onCreated() {
    Runtime& rt = runtime();
    StoreService& store = rt.storeService();
    // These callbacks capture this, so onDestroyed must clear them before the component goes; the
    // purchase request below captures the Runtime alone.
    store.onPurchaseComplete = [this](const PurchaseRecord& p) { OnPurchaseComplete(p); };
    store.onPurchaseFailure = [this](const std::string& id, PurchaseFailureReason reason) {
        OnPurchaseFailure(id, reason);
    };
    committed_ = rt.storeCommitted.connect([this] { AcknowledgeHeld(); });
    purchaseRequests_ = rt.statics<StoreRequests>().purchase.connect(
        [&rt](std::string id) { rt.storeService().purchase(id); });
}

void PurchaseSource::onStarted() {
    RefreshSubscriptions();
    scheduleRepeating("RefreshSubscriptions", 1.0, 1.0, [this] { RefreshSubscriptions(); });
}

void PurchaseSource::onDestroyed() {
    StoreService& store = runtime().storeService();
    store.onPurchaseComplete = nullptr;
    store.onPurchaseFailure = nullptr;
}

void PurchaseSource::OnPurchaseComplete(const PurchaseRecord& purchase) {
    Runtime& rt = runtime();
    const SaveStatus save = saveStatus(rt);
    if (save.present && !save.loaded) return;  // delivered again at the next poll
    GrantedPurchases& granted = rt.statics<GrantedPurchases>();
    if (const GrantedPurchases::Entry* e = granted.find(purchase.token)) {
        // Granted already (in this run, or before a kill that came before its acknowledgement):
        // acknowledged once the store holds the grant, never granted again.
        if (e->stored) {
            rt.storeService().acknowledge(purchase.token);
            std::erase_if(granted.entries, [&](const auto& g) { return g.token == purchase.token; });
            requestSave(rt, SaveScope::Whole);
        }
        // A token granted in this run and not yet committed gets neither a second grant nor an
        // acknowledgement here; AcknowledgeHeld settles it.
        return;
    }
    // An unknown product is still recorded and acknowledged like a known one.
    if (!Grant(purchase.productId))
        rt.log().write("Purchase of unknown product " + purchase.productId + ": nothing granted");
    RecountDPS(rt);
    RecountDPC(rt);
    RefreshSubscriptions();
    if (!save.present) {  // a game without a save has nothing to hold the grant: as good as it gets
        rt.storeService().acknowledge(purchase.token);
        return;
    }
    // The count is read before the save is requested: granted at count 7, the token waits until
    // commitCount() is 8 or more. Read afterwards, it could already include the commit that holds
    // the grant.
    granted.entries.push_back({purchase.token, rt.prefs().commitCount(), false});
    requestSave(rt, SaveScope::Whole);
}

// After a commit: the grants it holds are acknowledged (the list without them goes with the next
// save; a token still listed after a kill is only acknowledged again).
void PurchaseSource::AcknowledgeHeld() {
    Runtime& rt = runtime();
    GrantedPurchases& granted = rt.statics<GrantedPurchases>();
    // Tokens are copied out first, because erasing entries inside the loop over them would
    // invalidate it. Entries read from a save have stored set and are passed over; they wait for
    // the store to deliver the token again.
    std::vector<std::string> held;
    for (const GrantedPurchases::Entry& e : granted.entries)
        if (!e.stored && rt.prefs().commitCount() > e.commitAtGrant) held.push_back(e.token);
    for (const std::string& token : held) {
        rt.storeService().acknowledge(token);
        std::erase_if(granted.entries, [&](const auto& g) { return g.token == token; });
    }
}

void PurchaseSource::OnPurchaseFailure(const std::string& productId, PurchaseFailureReason reason) {
    runtime().log().write("Purchase of product " + productId + " failed because " +
                          std::string(purchaseFailureReasonName(reason)));
}

void PurchaseSource::grantHero(std::size_t slot) {
    if (slot >= Heroes.size()) return;
    Hero h = Heroes[slot];
    grantPremiumHero(h);
    Heroes[slot] = std::move(h);
}

void PurchaseSource::grantArtifactLevel(std::size_t index) {
    Runtime& rt = runtime();
    GameInfo& game = gameContext(rt).get<GameInfo>();
    if (index >= game.Artifacts.size()) return;
    Artifact a = game.Artifacts[index];
    if (a.lvlNow >= a.lvlMax) return;  // at its cap: no level, no pop-up
    a.lvlNow += 1;
    game.Artifacts[index] = a;
    if (DropPopup* popup = gameContext(rt).find<DropPopup>())
        popup->CreatePopup(LocalizationManager::GetTranslate(rt, a.nameId), a.icon);
}

bool PurchaseSource::Grant(const std::string& id) {
    Runtime& rt = runtime();
    GameInfo& game = gameContext(rt).get<GameInfo>();
    // Copied afresh, because writing back the roster of an earlier purchase would undo what the
    // heroes gained since.
    Heroes = game.Heroes;
    Money purse = game.money;
    auto add = [](SafeBigInt& currency, long amount) {
        currency = static_cast<BigNum>(currency) + BigNum(amount);
    };
    std::vector<std::size_t> heroes;
    bool known = true;

    if (id == "ether_100")
        add(purse.ether, 100);
    else if (id == "ether_550")
        add(purse.ether, 550);
    else if (id == "ether_1150")
        add(purse.ether, 1150);
    else if (id == "ether_6000")
        add(purse.ether, 6000);
    else if (id == "ether_13000")
        add(purse.ether, 13000);
    else if (!productHeroes(id).empty())
        heroes = productHeroes(id);
    else if (id == "sale_1") {
        add(purse.entities, 25000);
        // purse is a copy that overwrites game.money at the end, so it is written out before the
        // artifact call and read again after it; a change made to the money during the call is
        // kept.
        game.money = purse;
        grantArtifactLevel(kArtifactStar);
        purse = game.money;
    } else if (id == "sale_2") {
        game.money = purse;
        grantArtifactLevel(kArtifactPurchase);
        purse = game.money;
    } else if (id == "sale_3") {
        // Together 25000 + 500 = 25500 entities, 550 ether and one level of kArtifactStar, unless
        // that artifact is at its cap.
        add(purse.entities, 25000);
        game.money = purse;
        grantArtifactLevel(kArtifactStar);
        purse = game.money;
        add(purse.ether, 550);
        add(purse.entities, 500);
    } else if (id == "sale_4") {
        heroes = kDragons;
        add(purse.ether, 2000);
    } else if (id == "week_gold" || id == "week_ether" || id == "month_gold" || id == "month_ether") {
        // A subscription grants nothing here: the store keeps its purchase moment, and the daily
        // rewards pay while it is active.
    } else {
        known = false;
    }

    for (std::size_t slot : heroes) grantHero(slot);
    game.Heroes = Heroes;
    game.money = purse;
    if (DropPopup* popup = gameContext(rt).find<DropPopup>())
        for (std::size_t slot : heroes)
            if (slot < Heroes.size())
                popup->CreatePopup(LocalizationManager::GetTranslate(rt, Heroes[slot].nameId),
                                   Heroes[slot].icon);
    return known;
}

// The pointer leads into entries, so an insertion or removal there can leave it dangling.
const GrantedPurchases::Entry* GrantedPurchases::find(const std::string& token) const {
    for (const Entry& e : entries)
        if (e.token == token) return &e;
    return nullptr;
}

std::string GrantedPurchases::text() const {
    std::string out;
    for (const Entry& e : entries) out += e.token + "\n";
    return out;
}

// Replaces the whole list. Empty lines and repeated tokens are dropped, and a token must not
// contain a line break, or it would come back as two. With stored set, the commit count of 0 is
// not consulted.
void GrantedPurchases::read(const std::string& text) {
    entries.clear();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty() && !find(line)) entries.push_back({line, 0, true});
}

void PurchaseSource::RefreshSubscriptions() {
    Runtime& rt = runtime();
    const DateTime now = rt.deviceClock().now();
    std::set<std::string> active;
    for (const SubscriptionInfo& s : rt.storeService().subscriptions())
        if (s.activeAt(now)) active.insert(s.productId);
    StoreRequests& requests = rt.statics<StoreRequests>();
    // Without a difference nothing is emitted, so the check can run every second without waking
    // the listeners. The new set is in place before the signal, so they read the current one.
    if (active == requests.activeSubscriptions) return;
    requests.activeSubscriptions = std::move(active);
    requests.subscriptionsChanged.emit();
}

}  // namespace tenfold
