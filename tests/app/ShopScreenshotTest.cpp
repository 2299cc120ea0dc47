// The store, its payment sheet in test mode, the rewarded-videos panel and a video playing, in
// English and in Russian, written by the real client without a display (screenshots/ in the build
// folder, for people to look at).
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotRun.h"

namespace tenfold {
namespace {

using testing::changedShare;
using testing::PngImage;
using testing::share;

// The script after the clock of a December evening and four seconds of play, in a run's language.
PngImage shootShop(const std::string& name, const std::string& script, const std::string& lang) {
    // Both pictures of a pair start from the same clock and the same wait, so that what differs
    // between them comes from the language. The fixed lines must stay ahead of the test's own
    // script, which then acts on a game already running.
    return testing::shoot(name,
                          "{\"clock\": {\"local\": \"2026-12-23 20:15:00\", \"network\": "
                          "\"2026-12-23-20-15-00\"}}\n{\"wait\": 4}\n" +
                              script,
                          {"--frames", "1", "--lang", lang});
}

// Green has to lead both other channels by more than 40, so white, grey and black never pass
// however bright they are: (60, 140, 70) counts, (200, 230, 200) does not.
const auto shopGreen = [](int r, int g, int b) { return g > r + 40 && g > b + 40; };
const auto testModeRed = [](int r, int g, int b) { return r > g + 40 && r > b + 40; };

// Buys one hero through the store and waits 4 s before the picture, then compares two boxes of the
// same size in the same row: the bought hero's, where the green of a price must be gone, and
// another one's, where it must remain. The second box keeps the first check honest, since a page
// that failed to open would show no green in either.
TEST(ShopScreenshots, TheStoreShowsItsHeroesWithPricesTheOwnedOneAndTheTestMode) {
    const std::string script =
        "{\"press\": \"Canvas/Tabs/Shop\"}\n{\"press\": \"Canvas/Panels/Shop/StoreLink\"}\n"
        "{\"press\": \"Canvas/Panels/Store/PageTabs/Heroes\"}\n"
        "{\"press\": \"Canvas/Panels/Store/Pages/Heroes/silverwing\"}\n{\"store\": \"complete\"}\n{\"wait\": "
        "4}\n";
    const PngImage en = shootShop("shop-en", script, "en"), ru = shootShop("shop-ru", script, "ru");
    // loadScreenshot has already recorded the failure for an empty picture; leaving here keeps the
    // checks below from reading pixels it does not have.
    if (en.width == 0 || ru.width == 0) return;
    EXPECT_GT(share(en, 30, 176, 510, 198, testModeRed), 0.3) << "the test-mode band";
    EXPECT_GT(share(en, 226, 384, 314, 402, shopGreen), 0.4) << "a price button";
    EXPECT_LT(share(en, 54, 384, 142, 402, shopGreen), 0.05) << "the owned hero shows no price";
    EXPECT_GT(changedShare(en, ru, 20, 504, 520, 528), 0.05) << "the hero names";
    // The box has 88 x 18 = 1584 pixels, so one changed pixel (0.0006) still passes and two
    // (0.0013) fail: the prices must be practically identical.
    EXPECT_LT(changedShare(en, ru, 226, 384, 314, 402), 0.001) << "the prices";
}

TEST(ShopScreenshots, APackOfOwnedHeroesAndARunningSubscriptionSayWhyTheyAreNotSold) {
    // Ownership is set directly on the three slots, without a purchase, before the store is
    // opened.
    const std::string pack =
        "{\"set\": {\"heroes\": [{\"slot\": 52, \"isBoughtDonate\": true}, {\"slot\": 53, "
        "\"isBoughtDonate\": true}, {\"slot\": 54, \"isBoughtDonate\": true}]}}\n"
        "{\"press\": \"Canvas/Tabs/Shop\"}\n{\"press\": \"Canvas/Panels/Shop/StoreLink\"}\n"
        "{\"press\": \"Canvas/Panels/Store/PageTabs/Heroes\"}\n{\"wait\": 0.2}\n";
    const PngImage en = shootShop("store-pack-owned-en", pack, "en"),
                   ru = shootShop("store-pack-owned-ru", pack, "ru");
    if (en.width == 0 || ru.width == 0) return;
    // The dragons' pack (left, third row) shows no price; the gods' pack beside it does.
    EXPECT_LT(share(en, 54, 700, 142, 716, shopGreen), 0.05) << "the owned pack shows no price";
    EXPECT_GT(share(en, 226, 700, 314, 716, shopGreen), 0.4) << "the gods' pack keeps its price";
    EXPECT_GT(changedShare(en, ru, 30, 698, 170, 720), 0.05) << "its marker in each language";

    // Here the purchase itself is played: the offer is pressed and the store told to complete it,
    // so the marker checked below is the result of buying.
    const std::string subscription =
        "{\"press\": \"Canvas/Tabs/Shop\"}\n{\"press\": \"Canvas/Panels/Shop/StoreLink\"}\n"
        "{\"press\": \"Canvas/Panels/Store/PageTabs/Offers\"}\n"
        "{\"press\": \"Canvas/Panels/Store/Pages/Offers/week_gold\"}\n{\"store\": \"complete\"}\n"
        "{\"wait\": 2}\n";
    const PngImage sen = shootShop("store-subscription-active-en", subscription, "en"),
                   sru = shootShop("store-subscription-active-ru", subscription, "ru");
    if (sen.width == 0 || sru.width == 0) return;
    EXPECT_LT(share(sen, 54, 384, 142, 402, shopGreen), 0.05) << "the running subscription shows no price";
    // Same rows as the box above, 172 pixels to the right, so a page that did not open cannot pass
    // for a missing price.
    EXPECT_GT(share(sen, 226, 384, 314, 402, shopGreen), 0.4) << "the next one keeps its price";
    EXPECT_GT(changedShare(sen, sru, 30, 380, 170, 408), 0.05) << "its marker in each language";
}

TEST(ShopScreenshots, ThePaymentSheetAndAVideoPlayingSayTheyAreInTestMode) {
    // Unlike the purchases in the other tests, this script has no "store" step after the press, so
    // the payment is still waiting and the sheet is up when the frame is taken.
    const std::string sheet =
        "{\"press\": \"Canvas/Tabs/Shop\"}\n{\"press\": \"Canvas/Panels/Shop/StoreLink\"}\n"
        "{\"press\": \"Canvas/Panels/Store/Pages/Ether/ether_1150\"}\n{\"wait\": 0.2}\n";
    const PngImage en = shootShop("purchase-sheet-en", sheet, "en"),
                   ru = shootShop("purchase-sheet-ru", sheet, "ru");
    if (en.width == 0 || ru.width == 0) return;
    EXPECT_GT(share(en, 100, 516, 440, 550, shopGreen), 0.5) << "the pay button";
    EXPECT_GT(changedShare(en, ru, 70, 346, 470, 368), 0.05) << "the note";
    EXPECT_LT(changedShare(en, ru, 200, 446, 340, 474), 0.001) << "the price";

    // The picture is taken 2.2 s after Watch is pressed, while the video still runs. Both
    // languages wait equally long, which is what lets their countdowns be compared.
    const std::string video =
        "{\"press\": \"Canvas/Tabs/Shop\"}\n{\"press\": \"Canvas/Panels/Shop/VideosLink\"}\n{\"wait\": 1}\n"
        "{\"press\": \"Canvas/Panels/Videos/Tier1/Watch\"}\n{\"wait\": 2.2}\n";
    const PngImage ven = shootShop("video-en", video, "en"), vru = shootShop("video-ru", video, "ru");
    if (ven.width == 0 || vru.width == 0) return;
    EXPECT_GT(share(ven, 60, 334, 480, 356, testModeRed), 0.3) << "the test-mode band";
    // Of the 80 x 50 = 4000 pixels at most three may differ; a different digit would change far
    // more.
    EXPECT_LT(changedShare(ven, vru, 80, 390, 160, 440), 0.001) << "the countdown";

    // Each shot is a new client, so the whole way to the video is played again before it is
    // finished and the panel gets 1.5 s to show the result.
    const std::string panel = video + "{\"video\": \"finish\"}\n{\"wait\": 1.5}\n";
    const PngImage pen = shootShop("videos-en", panel, "en"), pru = shootShop("videos-ru", panel, "ru");
    if (pen.width == 0 || pru.width == 0) return;
    EXPECT_GT(changedShare(pen, pru, 104, 238, 360, 260), 0.05) << "the tier's words";
    EXPECT_LT(changedShare(pen, pru, 104, 282, 230, 308), 0.001) << "its countdown";
}

}  // namespace
}  // namespace tenfold
