// Hiring, levelling, crafting and the ore offers, pressed as the player presses them.
#include "HeroListFixture.h"
#include "goals/ProgressInfo.h"
#include "heroes/HeroBuy.h"
#include "heroes/HeroPrice.h"

namespace tenfold::testing {
namespace {

// base x 1.07^L truncated, summed for L from `from` to `to`.
BigNum terms(long base, int from, int to) {
    // Each term is truncated on its own before it is added, so the sum can differ from one closed
    // formula. Multiplying before dividing matters: 50 x 107 / 100 gives 53, while 107 / 100 taken
    // first would truncate to 1 and lose the growth.
    BigNum sum;
    for (int level = from; level <= to; ++level) sum += BigNum(base) * pow(107, level) / pow(100, level);
    return sum;
}

// The tests call start() before they touch a hero or the purse, so that the stored game is already
// loaded and their values are set on top of it.
class HeroHiring : public HeroListFixture {};

TEST_F(HeroHiring, HiringWithX10BuysTenLevelsCountsTheHireAndSaves) {
    start();
    openList();
    setCurrency(&Money::silver, 100000);
    ASSERT_TRUE(press(std::string(kPanel) + "/Step"));
    rt().frame(1.0 / 60);  // the buy buttons follow the purse frame by frame
    EXPECT_EQ(text(std::string(kPanel) + "/Step/Label"), "x10");
    EXPECT_EQ(text(rowPath(1, "Buy/Step")), "Hire +10");
    // Hero 2's silver row stays hidden until hero 1 is hired, which the same check after the
    // purchase shows from the other side.
    EXPECT_FALSE(shown(rowPath(2)));

    // Ten levels from level 0 cost nine terms, with exponents 1 to 9: 53 + 57 + 61 + 65 + 70 + 75
    // + 80 + 85 + 91 = 637, which leaves 99363 of the 100000 silver.
    const BigNum price = terms(50, 1, 9);  // Simon: 50 silver at first
    EXPECT_EQ(row(1).shownPrice(), price);
    ASSERT_TRUE(press(rowPath(1, "Buy")));
    EXPECT_EQ(hero(1).lvlNow, 10);
    EXPECT_EQ(silver(), BigNum(100000) - price);
    EXPECT_EQ(rt().prefs().getInt("SimpleHeroes"), 1);
    EXPECT_TRUE(shown(rowPath(2))) << "the next silver hero is revealed";
    EXPECT_EQ(text(rowPath(1, "Level")), "10");
    EXPECT_EQ(text(rowPath(1, "Buy/Step")), "+10 lvl");
    // The quest counts levels, not presses: one press at x10 adds 10.
    EXPECT_EQ(gameContext(rt()).get<QuestsLog>().heroUpgradeCount, 10);
    EXPECT_EQ(gameContext(rt()).get<ProgressInfo>().tester, BigNum(10));
    EXPECT_EQ(Damage::values(rt()).DPS, BigNum(30));  // 3 damage x level 10
    EXPECT_EQ(text(rowPath(1, "Dps")), "30");
    EXPECT_EQ(rt().prefs().getInt("lvlNow1"), 10) << "saved at once";

    // x100 from level 10: the sum of the 99 one-level prices of levels 11 to 109, milestones x4.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(press(std::string(kPanel) + "/Step"));
    // The silver left from the first purchase would not cover a hundred levels, so the purse is
    // filled far beyond the price.
    setCurrency(&Money::silver, pow(10, 30));
    rt().frame(1.0 / 60);
    BigNum x100;
    for (int level = 10; level < 109; ++level) {
        BigNum t = BigNum(50) * pow(107, level) / pow(100, level);
        // The factor of 4 applies to the term after its truncation; multiplying first could give a
        // slightly higher sum and miss the exact purse check below.
        x100 += IsMilestoneLevel(level) ? t * 4 : t;
    }
    ASSERT_TRUE(press(rowPath(1, "Buy")));
    EXPECT_EQ(hero(1).lvlNow, 110);
    EXPECT_EQ(silver(), pow(10, 30) - x100);
    EXPECT_EQ(rt().prefs().getInt("SimpleHeroes"), 1) << "levelling is not hiring";
}

TEST_F(HeroHiring, TheTapHerosRowShowsTheDamageItsLevelsGiveATap) {
    start();
    openList();
    EXPECT_EQ(text(rowPath(0, "Dps")), "2") << "level 1: the base damage";
    setCurrency(&Money::silver, 100000);
    // The step is still x1 here, so three presses take the hero from level 1 to level 4.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(press(rowPath(0, "Buy")));
    rt().frame(1.0 / 60);
    ASSERT_EQ(hero(0).lvlNow, 4);
    EXPECT_EQ(text(rowPath(0, "Dps")), "5") << "2 x 4 is at most 10: 2 + (4 - 1)";
    Hero h = hero(0);
    h.lvlNow = 20;
    hero(0) = h;
    // The level was written straight into the roster without a purchase, so the row is told to
    // rebuild its text before it is read.
    row(0).UpdateInfo();
    EXPECT_EQ(text(rowPath(0, "Dps")), "40") << "2 x 20";
}

TEST_F(HeroHiring, ShortPurseGreysTheButtonAndARefusalStillCountsTowardTheQuest) {
    start();
    openList();
    ASSERT_TRUE(press(std::string(kPanel) + "/Step"));  // x10
    rt().frame(1.0 / 60);
    EXPECT_FALSE(object(rowPath(1, "Buy")).getComponent<Button>()->interactable);
    // A greyed button refuses the press before the row hears of it, so this press adds nothing to
    // the quest count.
    EXPECT_FALSE(press(rowPath(1, "Buy")));
    // Calling the row directly gets past the greyed button. The refused x10 purchase leaves the
    // level at 0 and the 10 silver untouched, yet adds its 10 levels to the quest count.
    row(1).UpgradeHero();  // a purchase the purse cannot pay
    EXPECT_EQ(hero(1).lvlNow, 0);
    EXPECT_EQ(silver(), BigNum(10));
    EXPECT_EQ(gameContext(rt()).get<QuestsLog>().heroUpgradeCount, 10);
    setCurrency(&Money::silver, 2000);
    rt().frame(1.0 / 60);
    EXPECT_TRUE(object(rowPath(1, "Buy")).getComponent<Button>()->interactable);
}

TEST_F(HeroHiring, AtTheCapNothingIsForSale) {
    start();
    openList();
    hero(1).lvlNow = 600;
    list().RefreshRows();
    // A price of 0 here means that nothing is on sale, not that a level is free: the direct call
    // below, with a full purse, must neither raise the level nor take silver.
    EXPECT_EQ(row(1).shownPrice(), BigNum(0));
    EXPECT_FALSE(shown(rowPath(1, "Buy")));
    setCurrency(&Money::silver, 1000000);
    row(1).UpgradeHero();
    EXPECT_EQ(hero(1).lvlNow, 600);
    EXPECT_EQ(silver(), BigNum(1000000));
}

TEST_F(HeroHiring, ShardHeroesAreCraftedOnceAndNeverPastTheirCap) {
    start();
    openList();
    ASSERT_TRUE(press(std::string(kPanel) + "/PageTabs/Shards"));
    const std::size_t nyx = 13;  // 30 shards
    EXPECT_FALSE(shown(rowPath(nyx)));
    EXPECT_TRUE(shown(std::string(kPanel) + "/Pages/Shards/Empty"));
    hero(nyx).priceShardsHave = 12;
    // Changing the shards alone does not move the row onto the page; reopening the filters does,
    // and one incomplete set is enough for the row to show.
    list().OpenFilters();
    rt().frame(1.0 / 60);
    EXPECT_TRUE(shown(rowPath(nyx)));
    EXPECT_FALSE(shown(std::string(kPanel) + "/Pages/Shards/Empty"));
    EXPECT_TRUE(shown(rowPath(nyx, "Craft")));
    EXPECT_FALSE(shown(rowPath(nyx, "Buy")));
    EXPECT_EQ(text(rowPath(nyx, "Shards")), "12 / 30");
    // The bar holds the share of the set collected: 12 / 30 = 0.4.
    EXPECT_FLOAT_EQ(object(rowPath(nyx, "ShardBar")).getComponent<Slider>()->value, 0.4f);

    EXPECT_FALSE(press(rowPath(nyx, "Craft"))) << "greyed until the shards are there";
    row(nyx).CraftHero();  // too few shards
    EXPECT_FALSE(hero(nyx).isBought);
    hero(nyx).priceShardsHave = 35;
    list().RefreshRows();
    ASSERT_TRUE(press(rowPath(nyx, "Craft")));
    EXPECT_TRUE(hero(nyx).isBought);
    EXPECT_EQ(hero(nyx).lvlNow, 1);
    // Only the price of one set is taken: 35 - 30 leaves 5.
    EXPECT_EQ(hero(nyx).priceShardsHave, 5);
    EXPECT_TRUE(shown(rowPath(nyx, "Buy")));

    // Owned with a full set again: crafting changes nothing, and saves.
    hero(nyx).priceShardsHave = 31;
    row(nyx).CraftHero();
    EXPECT_EQ(hero(nyx).lvlNow, 1);
    EXPECT_EQ(hero(nyx).priceShardsHave, 31);
    EXPECT_EQ(rt().prefs().getInt("shards13"), 31);

    // Given back at the altar at its cap, crafted again: it keeps its level, the cap holds.
    hero(nyx).isBought = false;
    hero(nyx).lvlNow = 600;
    row(nyx).CraftHero();
    EXPECT_TRUE(hero(nyx).isBought);
    // Crafting lifts an unowned hero from level 0 to 1, but must not push one at 600 to 601. The
    // set is still paid: 31 - 30 leaves 1.
    EXPECT_EQ(hero(nyx).lvlNow, 600);
    EXPECT_EQ(hero(nyx).priceShardsHave, 1);
}

TEST_F(HeroHiring, BuyingAShardHeroWithAFullSetCraftsIt) {
    start();
    const std::size_t zephyr = 24;  // 40 shards
    hero(zephyr).priceShardsHave = 39;
    setCurrency(&Money::silver, pow(10, 30));
    // Silver is plentiful, so only the missing fortieth shard can stop this purchase.
    row(zephyr).UpgradeHero();
    EXPECT_EQ(hero(zephyr).lvlNow, 0) << "one shard short";
    hero(zephyr).priceShardsHave = 45;
    row(zephyr).UpgradeHero();
    EXPECT_EQ(hero(zephyr).lvlNow, 1);
    EXPECT_TRUE(hero(zephyr).isBought);
    EXPECT_EQ(hero(zephyr).priceShardsHave, 5);
    // This route takes both prices, the 40 shards and the hero's starting price in silver.
    EXPECT_EQ(silver(), pow(10, 30) - hero(zephyr).startPrice);
}

TEST_F(HeroHiring, OreOffersSellTheirHeroOnce) {
    start();
    openList();
    ASSERT_TRUE(press(std::string(kPanel) + "/PageTabs/Ore"));
    const std::string offer = std::string(kPanel) + "/Pages/Ore/List/Offer50";
    EXPECT_TRUE(shown(offer));
    EXPECT_EQ(text(offer + "/Buy/Price"), "510");
    EXPECT_EQ(text(offer + "/Name"), "Ember Colossus");
    // The offer and the roster row exclude each other: the row appears only when the offer has
    // been bought and disappears.
    EXPECT_FALSE(shown(rowPath(50)));

    HeroBuy& card = *object(offer).getComponent<HeroBuy>();
    setCurrency(&Money::ore, 509);
    rt().frame(1.0 / 60);
    EXPECT_FALSE(press(offer + "/Buy")) << "greyed while the ore is short";
    // The card is called directly to reach its own check of the ore, which refuses at 509 against
    // a price of 510.
    card.Buy(50);
    EXPECT_FALSE(hero(50).isBoughtDonate);
    EXPECT_EQ(BigNum(game().money.ore), BigNum(509));
    EXPECT_TRUE(rt().prefs().hasKey("isBoughtDonate50")) << "a refusal saves too";

    setCurrency(&Money::ore, 520);
    rt().frame(1.0 / 60);
    ASSERT_TRUE(press(offer + "/Buy"));
    EXPECT_TRUE(hero(50).isBoughtDonate);
    EXPECT_EQ(hero(50).lvlNow, 1);
    EXPECT_EQ(BigNum(game().money.ore), BigNum(10));
    EXPECT_FALSE(shown(offer));
    EXPECT_TRUE(shown(rowPath(50)));
    EXPECT_GT(Damage::values(rt()).DPS, BigNum(0)) << "the new hero fights at once";

    // Bought already, or not an ore hero: nothing changes.
    card.Buy(50);
    // Slot 13 is a shard hero, so the card must leave its level at 0 and take no ore.
    card.Buy(13);
    EXPECT_EQ(BigNum(game().money.ore), BigNum(10));
    EXPECT_EQ(hero(13).lvlNow, 0);
}

}  // namespace
}  // namespace tenfold::testing
