// The rarity panel of the hero sheet, a chest opening and the altar as the client draws them, in
// English and in Russian. The pictures stay in the build folder (screenshots/).
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotRun.h"

namespace tenfold {
namespace {

using testing::changedShare;
using testing::loadScreenshot;
using testing::PngImage;
using testing::runInLanguage;
using testing::share;

// Simon of rarity 4 on his sheet, its rarity panel open: the next rank costs 200 gold.
constexpr const char* kRarityPanel =
    R"({"wait": 2})"
    "\n"
    R"({"set": {"simpleHeroes": 2, "purse": {"silver": "250000", "gold": "450"}, "heroes": [{"slot": 1, "lvlNow": 35, "rarity": 4}]}})"
    "\n"
    R"({"press": "Canvas/Tabs/Heroes"})"
    "\n"
    R"({"wait": 0.2})"
    "\n"
    R"({"press": "Canvas/Panels/Heroes/Pages/Silver/List/Hero1/Info"})"
    "\n"
    R"({"press": "Canvas/Panels/Heroes/Sheet/RarityButton"})"
    "\n"
    R"({"wait": 0.3})"
    "\n";

// A pack of five chests bought for 100 ore: the first chest open on its hero.
constexpr const char* kOpening = R"({"wait": 2})"
                                 "\n"
                                 R"({"set": {"purse": {"silver": "1000", "ore": "150"}}})"
                                 "\n"
                                 R"({"press": "Canvas/Tabs/Shop"})"
                                 "\n"
                                 R"({"wait": 0.2})"
                                 "\n"
                                 R"({"press": "Canvas/Panels/Shop/Ore5"})"
                                 "\n"
                                 R"({"wait": 0.6})"
                                 "\n";

// The shop before the pack, then the altar open at a best level of 450 with Nyx picked.
constexpr const char* kShop = R"({"wait": 2})"
                              "\n"
                              R"({"set": {"purse": {"silver": "1000", "ore": "150", "gold": "60"}}})"
                              "\n"
                              R"({"press": "Canvas/Tabs/Shop"})"
                              "\n"
                              R"({"wait": 0.3})"
                              "\n";

constexpr const char* kAltar =
    R"({"wait": 2})"
    "\n"
    R"({"set": {"purse": {"silver": "1000"}, "fight": {"lvlMax": 450}, "heroes": [{"slot": 13, "lvlNow": 3, "isBought": true, "priceShardsHave": 12}, {"slot": 39, "priceShardsHave": 45}, {"slot": 31, "priceShardsHave": 7, "isBought": true, "lvlNow": 1}]}})"
    "\n"
    R"({"wait": 6})"
    "\n"
    R"({"press": "Canvas/Tabs/Shop"})"
    "\n"
    R"({"press": "Canvas/Panels/Shop/AltarButton"})"
    "\n"
    R"({"wait": 0.2})"
    "\n"
    R"({"toggle": {"path": "Canvas/Panels/Shop/Altar/Slots/Slot13/Pick", "on": true}})"
    "\n"
    R"({"toggle": {"path": "Canvas/Panels/Shop/Altar/Slots/Slot39/Pick", "on": true}})"
    "\n"
    R"({"wait": 0.2})"
    "\n";

TEST(RarityScreenshotTest, TheRarityPanelInBothLanguages) {
    ASSERT_EQ(runInLanguage("rarity-panel-en", kRarityPanel, 0), 0);
    ASSERT_EQ(runInLanguage("rarity-panel-ru", kRarityPanel, 1), 0);
    const PngImage en = loadScreenshot("rarity-panel-en"), ru = loadScreenshot("rarity-panel-ru");
    ASSERT_EQ(en.width, 540);
    ASSERT_EQ(en.height, 960);
    // The raise button stands green at the bottom of the panel.
    const auto green = [](int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; };
    EXPECT_GT(share(en, 150, 530, 390, 580, green), 0.3) << "no raise button";
    EXPECT_GT(changedShare(en, ru, 110, 250, 430, 600), 0.01);
}

TEST(RarityScreenshotTest, TheChestShopAndAnOpeningInBothLanguages) {
    ASSERT_EQ(runInLanguage("chest-shop-en", kShop, 0), 0);
    ASSERT_EQ(runInLanguage("chest-shop-ru", kShop, 1), 0);
    ASSERT_EQ(runInLanguage("chest-opening-en", kOpening, 0), 0);
    ASSERT_EQ(runInLanguage("chest-opening-ru", kOpening, 1), 0);
    const PngImage shop = loadScreenshot("chest-shop-en"), en = loadScreenshot("chest-opening-en"),
                   ru = loadScreenshot("chest-opening-ru");
    ASSERT_EQ(en.width, 540);
    // The opening covers the shop; its hero's name and shards differ by language.
    EXPECT_GT(changedShare(shop, en, 60, 230, 480, 690), 0.2) << "no opening drawn";
    EXPECT_GT(changedShare(en, ru, 70, 240, 470, 560), 0.005);
}

TEST(RarityScreenshotTest, TheAltarInBothLanguages) {
    ASSERT_EQ(runInLanguage("altar-en", kAltar, 0), 0);
    ASSERT_EQ(runInLanguage("altar-ru", kAltar, 1), 0);
    const PngImage en = loadScreenshot("altar-en"), ru = loadScreenshot("altar-ru");
    ASSERT_EQ(en.width, 540);
    // Open: no cover over the slots, the exchange button green.
    const auto green = [](int r, int g, int b) { return g > 120 && g > r + 30 && g > b + 30; };
    EXPECT_GT(share(en, 300, 660, 520, 700, green), 0.3) << "no exchange button";
    EXPECT_GT(changedShare(en, ru, 20, 110, 520, 220), 0.01);
}

}  // namespace
}  // namespace tenfold
