// The pure rules of rarity, chests and the altar: prices and currencies, the candidates' sort,
// the chest bands, the shards of a chest and the altar's yield.
#include <gtest/gtest.h>

#include "heroes/RarityRules.h"

namespace tenfold {
namespace {

// A row gives the rarity held, while RarityPrice takes the rarity being bought, so the loop asks
// for the price of from + 1. Holding 13 checks the price of 14, which is 200, and holding 14
// checks the price of 15, which is 300.
TEST(RarityRules, PriceAndCurrencyOfEveryBandEdge) {
    struct Case {
        std::int32_t from;  // the rarity held
        std::int32_t price;
        RarityCurrency currency;
    };
    // Neighbouring rows sit on the two sides of a change. From 54 to 55 the price stays 700 and
    // only the currency turns from gold to ether; from 63 to 64 the raise itself ends.
    const Case cases[] = {
        {0, 25, RarityCurrency::Gold},   {3, 100, RarityCurrency::Gold},   {4, 200, RarityCurrency::Gold},
        {13, 200, RarityCurrency::Gold}, {14, 300, RarityCurrency::Gold},  {23, 300, RarityCurrency::Gold},
        {24, 400, RarityCurrency::Gold}, {33, 400, RarityCurrency::Gold},  {34, 500, RarityCurrency::Gold},
        {43, 500, RarityCurrency::Gold}, {44, 750, RarityCurrency::Gold},  {53, 750, RarityCurrency::Gold},
        {54, 700, RarityCurrency::Gold}, {55, 700, RarityCurrency::Ether}, {63, 700, RarityCurrency::Ether},
        {64, 0, RarityCurrency::None},   {65, 0, RarityCurrency::None},    {-1, 0, RarityCurrency::None},
    };
    for (const Case& c : cases) {
        const RarityCurrency currency = RarityRaiseCurrency(c.from);
        EXPECT_EQ(currency, c.currency) << "from " << c.from;
        // Rows without a currency skip the price check, so their 0 is not compared here. The ends
        // of the price range are checked after the loop.
        if (currency != RarityCurrency::None) {
            EXPECT_EQ(RarityPrice(c.from + 1), c.price) << "from " << c.from;
        }
    }
    // The rows buy rarities 1 to 64; 0 and 65 lie just outside and cost 0.
    EXPECT_EQ(RarityPrice(0), 0);
    EXPECT_EQ(RarityPrice(65), 0);
    EXPECT_STREQ(currencyName(RarityCurrency::Ether), "ether");
}

// Pins the order of equal rarities, which a different sort algorithm could change without breaking
// the ascending order. Entry 7 changes places with entry 5, giving 7, 6, 5; a stable sort would
// give 7, 5, 6.
TEST(RarityRules, TheSortMovesOnlyStrictlyLowerEntriesForward) {
    // Rarities 1, 1, 0 come out as the third, the second, the first entry.
    const std::vector<Rar> sorted = BubbleSort({{5, 1}, {6, 1}, {7, 0}});
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].id, 7);
    EXPECT_EQ(sorted[1].id, 6);
    EXPECT_EQ(sorted[2].id, 5);
    // Ids 2 and 4 tie at rarity 3, so only the rarities are compared here.
    const std::vector<Rar> mixed = BubbleSort({{1, 9}, {2, 3}, {3, 7}, {4, 3}});
    std::vector<std::int32_t> rarities;
    for (const Rar& r : mixed) rarities.push_back(r.rarity);
    EXPECT_EQ(rarities, (std::vector<std::int32_t>{3, 3, 7, 9}));
}

// An absent best level is a case of its own and must still yield a slot. The upper edges 400, 2000
// and 3000 belong to the lower band: draw 95 gives slot 31 at level 400 but 47 at 401, and draw 99
// gives 47 at 2000 but 44 at 2001.
TEST(RarityRules, TheChestsHeroFollowsTheBandOfTheBestLevel) {
    struct Case {
        std::optional<std::int64_t> best;
        std::int32_t draw;
        std::int32_t slot;
    };
    const Case cases[] = {
        {std::nullopt, 0, 13}, {std::nullopt, 59, 13}, {std::nullopt, 60, 39}, {std::nullopt, 95, 31},
        {400, 89, 39},         {400, 95, 31},          {401, 46, 13},          {401, 95, 47},
        {2000, 86, 34},        {2000, 99, 47},         {2001, 45, 33},         {2001, 77, 32},
        {2001, 99, 44},        {3000, 98, 44},         {3000, 72, 24},         {3001, 45, 24},
        {3001, 70, 24},        {3001, 71, 36},         {3001, 99, 40},         {3001, 19, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChestHeroSlot(c.best, c.draw), c.slot)
            << (c.best ? std::to_string(*c.best) : "none") << " draw " << c.draw;
}

// Draws 0 to 98 split into three runs of 33 for one, two and three shards. Draw 99 alone returns
// the second argument, the size of the set, here 30.
TEST(RarityRules, AChestAddsOneToThreeShardsOrAWholeSet) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 1},  {32, 1}, {33, 2}, {65, 2},
                                                           {66, 3}, {98, 3}, {99, 30}};
    for (const auto& [draw, shards] : cases) EXPECT_EQ(ChestShards(draw, 30), shards) << "draw " << draw;
}

TEST(RarityRules, TheAltarGivesChestsForWholeSetsOrTheHeroGivenBack) {
    EXPECT_EQ(AltarChests(true, 3, 10, 2), 2);    // the owned hero itself
    // 23 shards at 10 a set make two whole sets, the 3 left over count for nothing, and 2 chests a
    // set give 4. Owning the hero adds nothing on top; it pays only in the case above, where 3
    // shards make no set.
    EXPECT_EQ(AltarChests(true, 23, 10, 2), 4);   // two whole sets
    EXPECT_EQ(AltarChests(false, 23, 10, 2), 4);  // sets count whether owned or not
    EXPECT_EQ(AltarChests(false, 3, 10, 2), 0);
    EXPECT_EQ(AltarChests(true, 5, 0, 2), 0);  // not a shard hero: nothing to divide by
}

TEST(RarityRules, ThePacksAndNothingElse) {
    EXPECT_EQ(chestPack(0)->chests, 1);
    EXPECT_EQ(chestPack(1)->price, 100);
    EXPECT_EQ(chestPack(2)->chests, 25);
    EXPECT_EQ(chestPack(2)->price, 500);
    // An index outside 0 to 2 gives an empty result that tests false, so a caller can check it
    // before reading a pack.
    EXPECT_FALSE(chestPack(3));
    EXPECT_FALSE(chestPack(-1));
}

}  // namespace
}  // namespace tenfold
