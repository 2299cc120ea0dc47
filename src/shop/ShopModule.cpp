/*
 * Plugs the shop into the game as one GameModule: it puts the shop content in place, adds the
 * PurchaseSource, declares what is saved and reports the shop's state as JSON. Two kinds of saved
 * data meet here. Video counts, moments and the test store's records live in the preferences and
 * are passed through by storeKey, while granted tokens live in memory and are turned into text for
 * the save. Without a context, declareSave still declares its keys but ties them to no running
 * game.
 */
#include "shop/ShopModule.h"

#include "core/StoreRequests.h"
#include "persistence/PauseHold.h"
#include "platform/Ads.h"
#include "platform/DateTime.h"
#include "shop/GoldTiers.h"
#include "shop/MobAdsInitialize.h"
#include "shop/PurchaseSource.h"
#include "shop/ShopComponents.h"
#include "shop/ShopContent.h"

namespace tenfold {
namespace {

bool isMoment(const SaveValue& v) {
    return DateTime::parseStoredText(v.asText()).has_value();
}

// A key the rules write to the store themselves as it happens. The save writes back what the store
// holds, a missing key is neither written nor loaded (an empty text deletes it), so the rules' own
// "missing" keeps its meaning; the full reset keeps them.
SaveKey& storeKey(SaveSection& s, Runtime* rt, const std::string& key, SaveKind kind) {
    SaveKey& k = s.key(key, kind).label(key);
    if (!rt) return k;
    k.storedWhen([rt, key] { return rt->prefs().hasKey(key); });
    if (kind == SaveKind::Int)
        k.bind([rt, key] { return SaveValue(rt->prefs().getInt(key)); },
               [rt, key](const SaveValue& v) {
                   // A missing key that loads as 0 stays missing; 0 is written only over a key
                   // that exists, so a spent count of 0 still replaces a stored 3.
                   if (rt->prefs().hasKey(key) || v.asInt32() != 0) rt->prefs().setInt(key, v.asInt32());
               });
    else
        k.bind([rt, key] { return SaveValue(rt->prefs().getString(key)); },
               [rt, key](const SaveValue& v) {
                   if (v.asText().empty())
                       rt->prefs().deleteKey(key);
                   else
                       rt->prefs().setString(key, v.asText());
               });
    return k;
}

class ShopModule : public GameModule {
public:
    const char* name() const override { return "shop"; }

    void readContent(const std::string& dir, GameContent& content) const override {
        content.put(ShopContent::read(dir));
    }

    void registerComponents(ComponentFactory& factory) const override { registerShopComponents(factory); }

    void addComponents(SceneObject& game, const GameContent& content, GameContext& ctx,
                       const ManagerParts&) const override {
        Runtime& rt = ctx.runtime();
        if (const ShopContent* shop = content.find<ShopContent>()) {
            // MobAdsInitialize copies its ad units from this static in onCreated, so the content
            // has to be here before that component is created.
            rt.statics<ShopContent>() = *shop;
            rt.storeService().setCatalogue(shop->catalogue());
        }
        ctx.provide(game.addComponent<PurchaseSource>());
    }

    void declareSave(SaveCatalog& catalog, const GameContent& content,
                     const GameContext* ctx) const override {
        Runtime* rt = ctx ? &ctx->runtime() : nullptr;
        SaveSection& videos = catalog.section("videos", "Rewarded videos");
        // The 5 in the message is plain text and must be changed by hand along with kDailyVideos.
        storeKey(videos, rt, "RewardedCount", SaveKind::Int)
            .range(0, MobAdsInitialize::kDailyVideos)
            .state("/videos/RewardedCount")
            .settable(-1, "RewardedCount", 0, MobAdsInitialize::kDailyVideos, "needs 0 to 5");
        const char* moments[] = {"RewardedCountTimer", "restartTimeLvl1", "restartTimeLvl2",
                                 "restartTimeLvl3"};
        // isMoment goes with these keys because videosLeft treats a timer text it cannot parse as
        // due and renews the count.
        for (const char* key : moments)
            storeKey(videos, rt, key, SaveKind::Text)
                .state(std::string("/videos/") + key)
                .settable(-1, key, 0, 0, "needs a moment as \"yyyy-MM-dd HH:mm:ss\"")
                .accepts(isMoment);
        videos.setPart = SaveSection::SetPart{"videos", "", "", "field"};

        // The test store's own records in the profile: the purchases paid and not yet
        // acknowledged, and the moment each subscription was bought.
        SaveSection& purchases = catalog.section("purchases", "Purchases (test store)");
        storeKey(purchases, rt, SandboxStoreService::kPendingKey, SaveKind::Text)
            .state("/purchases/stored/pending");
        storeKey(purchases, rt, SandboxStoreService::kNextTokenKey, SaveKind::Int)
            .state("/purchases/stored/nextToken");
        // One key per subscription product, named by the prefix and the product id, so a
        // subscription added to the content gets its key without a change here. Other product
        // types have none.
        if (const ShopContent* shop = content.find<ShopContent>())
            for (const ShopProduct& p : shop->products)
                if (p.product.type == StoreProduct::Type::Subscription)
                    storeKey(purchases, rt, SandboxStoreService::kSubscriptionPrefix + p.product.id,
                             SaveKind::Text)
                        .state("/purchases/stored/subscriptions/" + p.product.id);

        // The purchases granted and waiting for their acknowledgement: saved with the grant, so a
        // delivery after a kill is acknowledged, not granted twice.
        SaveSection& grants = catalog.section("grants", "Purchases granted");
        // Not made with storeKey: the list lives in GrantedPurchases, where text() writes it out
        // and read() replaces it on load, marking the entries as stored.
        SaveKey& granted = grants.key("PurchasesGranted", SaveKind::Text).state("/purchases/granted");
        if (rt) {
            GrantedPurchases& g = rt->statics<GrantedPurchases>();
            granted.bind([&g] { return SaveValue(g.text()); },
                         [&g](const SaveValue& v) { g.read(v.asText()); });
        }
    }

    void describeState(const GameContext& ctx, nlohmann::json& state) const override {
        Runtime& rt = ctx.runtime();
        nlohmann::json& purchases = state["purchases"];
        purchases["pending"] = nlohmann::json::array();
        purchases["awaiting"] = nullptr;
        // The cast succeeds for the test store; with another service pending stays an empty array
        // and awaiting stays null.
        if (auto* store = dynamic_cast<SandboxStoreService*>(&rt.storeService())) {
            for (const PurchaseRecord& r : store->pending())
                purchases["pending"].push_back({{"token", r.token}, {"productId", r.productId}});
            if (store->awaitingConfirmation()) purchases["awaiting"] = *store->awaitingConfirmation();
        }
        purchases["activeSubscriptions"] = rt.statics<StoreRequests>().activeSubscriptions;

        nlohmann::json& videos = state["videos"];
        videos["pauseHolds"] = rt.statics<PauseHolds>().count;
        videos["playing"] = nullptr;
        if (auto* ads = dynamic_cast<SandboxAdService*>(&rt.ads()); ads && ads->playing())
            videos["playing"] = {{"unitId", ads->playing()->unitId},
                                 {"secondsLeft", ads->playing()->secondsLeft}};
        videos["slotsLoaded"] = nlohmann::json::array();
        // One flag per slot in unitIds order, false for a slot without an ad. With no
        // MobAdsInitialize the array stays empty.
        if (const MobAdsInitialize* mob = rt.instance<MobAdsInitialize>())
            for (const RewardedAd* ad : mob->slots()) videos["slotsLoaded"].push_back(ad && ad->isLoaded());
        videos["tiers"] = nlohmann::json::array();
        for (std::size_t tier = 0; tier < goldTiers().size(); ++tier) {
            const std::optional<TimeSpan> left = tierTimeLeft(rt, tier);
            nlohmann::json t = {{"available", left && left->micros() <= 0}, {"secondsLeft", nullptr}};
            // Rounded up to whole seconds: 1500000 microseconds give (1500000 + 999999) / 1000000
            // = 2, and 1 microsecond gives 1, so 0 appears only once the tier is available. Time
            // past due is negative and is lifted to 0. With no time known, secondsLeft stays null
            // and available is false.
            if (left) t["secondsLeft"] = std::max<std::int64_t>(0, (left->micros() + 999999) / 1000000);
            videos["tiers"].push_back(t);
        }
    }
};

}  // namespace

const GameModule& shopModule() {
    // Built at the first call and shared by later ones; the module holds no data of its own.
    static const ShopModule kModule;
    return kModule;
}

}  // namespace tenfold
