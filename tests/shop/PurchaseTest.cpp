// Store purchases through the shop panel and the test store's payment sheet: the grant of every
// product, the pop-ups of a hero pack, the failures, the one grant of a purchase however many
// panels are open, a purchase delivered before the game has loaded, and subscriptions.
#include "combat/DropPopup.h"
#include "core/StoreRequests.h"
#include "localization/LocalizationManager.h"
#include "persistence/Save.h"
#include "shop/PurchaseSource.h"
#include "shop/ShopFixture.h"

namespace tenfold::testing {
namespace {

// What one product is expected to add. The amounts are differences, not balances, and heroes and
// artifacts are indices into the game's lists. Whatever a row leaves out must stay ungranted.
struct Grant {
    const char* product;
    long ether, entities;
    std::vector<std::size_t> heroes;
    std::vector<std::size_t> artifacts;  // one level each
};

// Buys in two ways: pay() goes straight to the test store, while buy() and press() go through the
// panels.
class PurchaseTest : public ShopFixture {
public:
    // Returns the six heroes and two artifacts that the products can grant to level zero and not
    // bought, so that a grant shows whatever was bought before.
    void clearPaidItems() {
        for (std::size_t slot = 52; slot <= 57; ++slot) {
            Hero h = info().Heroes.at(slot);
            h.lvlNow = 0;
            h.isBoughtDonate = false;
            info().Heroes[slot] = h;
        }
        for (std::size_t index : {12u, 13u}) {
            Artifact a = info().Artifacts.at(index);
            a.lvlNow = 0;
            info().Artifacts[index] = a;
        }
    }
    // Pays for a product on the test store directly; granted at the next frame.
    void pay(const std::string& product) {
        // The payment is complete before the frame runs, so the grant happens inside that one
        // frame. A failed ASSERT leaves only this helper, and the calling test goes on.
        store().purchase(product);
        ASSERT_TRUE(store().confirm()) << product;
        rt().frame(1.0 / 60);
    }
    // The names on the pop-ups now showing, in the order of the children under Popups. They are
    // the displayed texts, so compare them with translated names.
    std::vector<std::string> popupNames() {
        std::vector<std::string> names;
        for (const auto& child : object("Canvas/Popups").children())
            if (child->activeSelf())
                if (Popup* p = child->getComponent<Popup>()) names.push_back(p->name->text);
        return names;
    }
};

// Each row starts from cleared items, notes the balances, pays, runs one frame and compares the
// differences, so the rows do not depend on what earlier ones granted.
TEST_F(PurchaseTest, EveryProductGrantsItsTableRowSavesAndIsAcknowledged) {
    const Grant grants[] = {
        {"ether_100", 100, 0, {}, {}},
        {"ether_550", 550, 0, {}, {}},
        {"ether_1150", 1150, 0, {}, {}},
        {"ether_6000", 6000, 0, {}, {}},
        {"ether_13000", 13000, 0, {}, {}},
        {"silverwing", 0, 0, {52}, {}},
        {"copper_whirlwind", 0, 0, {53}, {}},
        {"agnia", 0, 0, {54}, {}},
        {"groungs", 0, 0, {55}, {}},
        {"izamira", 0, 0, {56}, {}},
        {"baldor", 0, 0, {57}, {}},
        {"dragon_sale_pack_35", 0, 0, {52, 53, 54}, {}},
        {"god_sale_pack_35", 0, 0, {55, 56, 57}, {}},
        {"sale_1", 0, 25000, {}, {13}},
        {"sale_2", 0, 0, {}, {12}},
        {"sale_3", 550, 25500, {}, {13}},
        {"sale_4", 2000, 0, {52, 53, 54}, {}},
        {"week_gold", 0, 0, {}, {}},
        {"month_ether", 0, 0, {}, {}},
    };
    start();
    // Raised before each purchase, from 501 for the first row to 519 for the last, so a level
    // saved for an earlier product cannot pass for this one's save.
    int sentinel = 500;
    for (const Grant& g : grants) {
        clearPaidItems();
        setHeroLevel(1, ++sentinel);  // only a save writes it to the store
        const BigNum ether = currency(&Money::ether), entities = currency(&Money::entities);
        const BigNum dps = Damage::values(rt()).DPS;
        pay(g.product);
        EXPECT_EQ(currency(&Money::ether) - ether, BigNum(g.ether)) << g.product;
        EXPECT_EQ(currency(&Money::entities) - entities, BigNum(g.entities)) << g.product;
        // All six slots are checked, not just the granted ones, so a hero too many fails as well:
        // after dragon_sale_pack_35 slots 52 to 54 are at level 1 and 55 to 57 at 0.
        for (std::size_t slot = 52; slot <= 57; ++slot) {
            const bool granted = std::find(g.heroes.begin(), g.heroes.end(), slot) != g.heroes.end();
            EXPECT_EQ(info().Heroes[slot].isBoughtDonate, granted) << g.product << " hero " << slot;
            EXPECT_EQ(info().Heroes[slot].lvlNow, granted ? 1 : 0) << g.product << " hero " << slot;
        }
        for (std::size_t index : {12u, 13u}) {
            const bool granted =
                std::find(g.artifacts.begin(), g.artifacts.end(), index) != g.artifacts.end();
            EXPECT_EQ(info().Artifacts[index].lvlNow, granted ? 1u : 0u)
                << g.product << " artifact " << index;
        }
        // Only hero rows must raise the damage; the other rows make no claim about it.
        if (!g.heroes.empty()) {
            EXPECT_GT(Damage::values(rt()).DPS, dps) << g.product << ": recounted at once";
        }
        // The key ends in the hero's id, which need not be the index 1 used to set the level.
        EXPECT_EQ(rt().prefs().getInt("lvlNow" + std::to_string(info().Heroes[1].id)), sentinel)
            << g.product << ": saved";
        EXPECT_TRUE(store().pending().empty()) << g.product << ": acknowledged after the frame's commit";
    }
}

TEST_F(PurchaseTest, BuyingTwiceGrantsTwiceAndAPackShowsItsHeroesInOrder) {
    start();
    clearPaidItems();
    openStore();
    const BigNum ether = currency(&Money::ether);
    buy("Ether", "ether_550");
    buy("Ether", "ether_550");
    EXPECT_EQ(currency(&Money::ether) - ether, 1100);

    buy("Heroes", "dragon_sale_pack_35");
    // Built from slots 52, 53 and 54 in that order. The comparison is exact, so it also shows that
    // the two ether purchases left no pop-up.
    std::vector<std::string> expected;
    for (std::size_t slot : {52u, 53u, 54u})
        expected.push_back(LocalizationManager::GetTranslate(rt(), info().Heroes[slot].nameId));
    EXPECT_EQ(popupNames(), expected);
    // A hero owned already shows so on its button.
    rt().frame(1.0 / 60);
    // The pack granted slot 52, silverwing, but not slot 55, groungs.
    EXPECT_TRUE(object("Canvas/Panels/Store/Pages/Heroes/silverwing/Owned").activeSelf());
    EXPECT_FALSE(object("Canvas/Panels/Store/Pages/Heroes/groungs/Owned").activeSelf());
}

TEST_F(PurchaseTest, AnOwnedHeroKeepsItsLevelAndAnArtifactAtItsCapStaysThere) {
    start();
    clearPaidItems();
    // Level 40 with the bought flag still cleared: the purchase must set the flag without putting
    // the level back to 1.
    Hero ignar = info().Heroes[52];
    ignar.lvlNow = 40;
    info().Heroes[52] = ignar;
    Artifact star = info().Artifacts[13];
    // Already at the cap, so the one level sale_3 brings has nowhere to go.
    star.lvlNow = star.lvlMax;
    info().Artifacts[13] = star;
    const BigNum entities = currency(&Money::entities), ether = currency(&Money::ether);

    pay("silverwing");
    EXPECT_EQ(info().Heroes[52].lvlNow, 40);
    EXPECT_TRUE(info().Heroes[52].isBoughtDonate);
    pay("sale_3");
    EXPECT_EQ(info().Artifacts[13].lvlNow, star.lvlMax) << "no level past the cap";
    EXPECT_EQ(currency(&Money::entities) - entities, 25500) << "the rest of the offer is granted";
    EXPECT_EQ(currency(&Money::ether) - ether, 550);
    EXPECT_EQ(popupNames().size(), 1u) << "Ignar's, and none for a level not granted";
}

TEST_F(PurchaseTest, FailuresAndUnknownProductsAreLoggedAndChangeNothingButTheSave) {
    start();
    openStore();
    const BigNum ether = currency(&Money::ether);
    struct Case {
        const char* button;
        const char* reason;
    };
    // Both cases fail the same product, so only the reason in the log line tells them apart, and
    // the line of the first cannot satisfy the second.
    for (const Case& c : {Case{"Decline", "PaymentDeclined"}, Case{"Cancel", "UserCancelled"}}) {
        ASSERT_TRUE(press("Canvas/Panels/Store/Pages/Ether/ether_100"));
        rt().frame(1.0 / 60);
        EXPECT_TRUE(object("Canvas/Sandbox/Purchase/Window").activeSelf());
        ASSERT_TRUE(press(std::string("Canvas/Sandbox/Purchase/Window/Box/") + c.button));
        rt().frame(1.0 / 60);
        EXPECT_FALSE(object("Canvas/Sandbox/Purchase/Window").activeSelf());
        EXPECT_TRUE(
            rt().log().contains(std::string("Purchase of product ether_100 failed because ") + c.reason));
    }
    // A second purchase while the sheet is open fails as pending; the store itself may be away.
    store().purchase("ether_100");
    // The refusal names ether_550, the newcomer; ether_100 stays open until it is cancelled below.
    store().purchase("ether_550");
    rt().frame(1.0 / 60);
    EXPECT_TRUE(rt().log().contains("Purchase of product ether_550 failed because ExistingPurchasePending"));
    // Ends the open purchase first, so the next refusal comes from the store being away and not
    // from a pending purchase.
    store().cancel();
    store().unavailable = true;
    store().purchase("ether_100");
    rt().frame(1.0 / 60);
    EXPECT_TRUE(rt().log().contains("failed because PurchasingUnavailable"));
    // Checked once after all four failures: declined, cancelled, pending and unavailable.
    EXPECT_EQ(currency(&Money::ether), ether);

    // A completed purchase of an identifier the game does not know grants nothing, and still saves.
    setHeroLevel(1, 777);
    // Handed to the purchase handler directly, past the store and its payment sheet.
    rt().instance<PurchaseSource>()->OnPurchaseComplete({"T99", "no_such_product"});
    EXPECT_EQ(currency(&Money::ether), ether);
    EXPECT_TRUE(rt().log().contains("no_such_product"));
    // The level 777 reaches the preferences only through a save, so this shows that the save ran
    // although nothing was granted.
    EXPECT_EQ(rt().prefs().getInt("lvlNow" + std::to_string(info().Heroes[1].id)), 777);
}

TEST_F(PurchaseTest, OneGrantWhateverPanelsAreOpenAndTheOfferButtonsBuyThroughTheStore) {
    start();
    openStore();
    ASSERT_TRUE(press("Canvas/Tabs/Heroes"));  // another panel: still one listener
    const BigNum ether = currency(&Money::ether);
    // The request only opens the purchase. Nothing is paid until confirm() below, which is why the
    // waiting product is checked first.
    ASSERT_TRUE(rt().statics<StoreRequests>().Buy("ether_100"));
    rt().frame(1.0 / 60);
    ASSERT_EQ(store().awaitingConfirmation(), std::optional<std::string>("ether_100"));
    store().confirm();
    // A full second rather than one frame leaves time for a repeated grant to show, as 200 instead
    // of 100.
    rt().runFor(1.0);
    EXPECT_EQ(currency(&Money::ether) - ether, 100);
}

TEST_F(PurchaseTest, APurchaseDeliveredBeforeTheLoadWaitsForItAndIsGrantedOnce) {
    // A purchase paid in the last run and never acknowledged: the store delivers it from the first
    // frame on, before the game has loaded its stored purse.
    rt().prefs().setString(SandboxStoreService::kPendingKey, "T1 ether_1150\n");
    std::string error;
    session->restart(error);
    ASSERT_TRUE(session->hasRuntime()) << error;
    rt().runFor(0.5);
    // Holds the test to its case: if the game loaded within half a second, the purchase would no
    // longer arrive early and the checks after it would prove nothing about waiting.
    EXPECT_FALSE(Save::beside(rt())->hasLoaded);
    EXPECT_EQ(store().pending().size(), 1u) << "waits while the game has not loaded";
    rt().runFor(2.0);
    EXPECT_EQ(currency(&Money::ether), 100 + 1150) << "the first start's 100 ether and the purchase";
    EXPECT_TRUE(store().pending().empty());
    // Time for a second delivery to show: granted again, the purse would hold 1250 + 1150 = 2400.
    rt().runFor(5.0);
    EXPECT_EQ(currency(&Money::ether), 1250);
}

TEST_F(PurchaseTest, ASubscriptionIsActiveForItsWeekFromItsPurchaseMoment) {
    start();
    // Counts the signals: one for the purchase and one more when the subscription runs out, with
    // no purchase or call from the test in between.
    int changes = 0;
    Connection c = rt().statics<StoreRequests>().subscriptionsChanged.connect([&] { ++changes; });
    pay("week_gold");
    EXPECT_TRUE(rt().statics<StoreRequests>().subscriptionActive("week_gold"));
    EXPECT_FALSE(rt().statics<StoreRequests>().subscriptionActive("month_gold"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(rt().prefs().hasKey(std::string(SandboxStoreService::kSubscriptionPrefix) + "week_gold"));

    // A week is 604800 s, so this stands 604790 s on, ten seconds short of the end. The run that
    // follows lets the game notice the new time.
    rt().manualDeviceClock()->set(now() + TimeSpan::seconds(7 * 86400 - 10));
    rt().runFor(2.0);
    EXPECT_TRUE(rt().statics<StoreRequests>().subscriptionActive("week_gold"));
    // The last ten seconds bring the clock to a full week after the purchase, where the
    // subscription has ended.
    rt().manualDeviceClock()->set(now() + TimeSpan::seconds(10));
    rt().runFor(2.0);
    EXPECT_FALSE(rt().statics<StoreRequests>().subscriptionActive("week_gold"));
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace tenfold::testing
