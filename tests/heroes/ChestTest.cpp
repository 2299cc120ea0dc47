// Hero chests on the game's managers: the draws of one chest, the packs, the chest rewards and
// the saves that follow each.
#include <gtest/gtest.h>

#include "combat/ScriptedRandom.h"
#include "core/ChestRewards.h"
#include "core/CoreModule.h"
#include "core/SaveCatalog.h"
#include "goals/QuestsLog.h"
#include "heroes/LittleHeroChest.h"
#include "support/GameFixture.h"

namespace tenfold::testing {
namespace {

using testsupport::GameSetup;
using testsupport::GameWorld;

class ChestTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<ScriptedRandom>();
        random = scripted.get();
        GameSetup setup;
        setup.random = std::move(scripted);
        world = std::make_unique<GameWorld>(std::move(setup));
        random->queue.clear();
        world->setCurrency(&Money::silver, BigNum(1));  // the save keeps no game with an empty purse
    }
    LittleHeroChest& chest() { return gameContext(world->rt).get<LittleHeroChest>(); }
    QuestsLog& log() { return *world->quests; }
    BigNum ore() const { return world->info->money.ore; }
    std::int32_t shards(std::size_t slot) { return world->hero(slot).priceShardsHave; }
    // The ore as the store holds it, read through its declared key.
    BigNum storedOre() {
        for (const auto& section : world->rt.statics<SaveCatalog>().sections())
            for (const auto& key : section->keys())
                if (key->statePath() == "/purse/ore")
                    return key->read(world->store(), world->rt.statics<GuardSettings>()).value.asBig();
        ADD_FAILURE() << "no stored ore";
        return BigNum(-1);
    }
    std::int32_t allShards() {
        std::int32_t sum = 0;
        for (const Hero& h : world->info->Heroes) sum += h.priceShardsHave;
        return sum;
    }

    ScriptedRandom* random = nullptr;
    std::unique_ptr<GameWorld> world;
};

TEST_F(ChestTest, OneChestDrawsTheHeroByTheBestLevelThenItsShards) {
    // No best level stored: the lowest band. Draw 95 is Ivy (31), draw 99 her whole set.
    world->store().deleteKey("lvlMaxHave");
    random->queue = {95, 99};
    chest().OpenChest();
    EXPECT_EQ(shards(31), world->hero(31).priceShards);
    // A best level of 401 reaches the second band: draw 95 is Wotan (47), draw 40 two shards.
    world->store().setInt("lvlMaxHave", 401);
    random->queue = {95, 40};
    chest().OpenChest();
    EXPECT_EQ(shards(47), 2);
    // Shards are added whether or not the hero is owned.
    EXPECT_FALSE(world->hero(47).isBought);
}

TEST_F(ChestTest, APackPaysCountsOpensItsChestsAndSavesAtOnce) {
    world->setCurrency(&Money::ore, BigNum(520));
    const std::int32_t before = allShards();
    chest().OpenChestType(2);
    EXPECT_EQ(ore(), BigNum(20));
    EXPECT_EQ(log().boughtChestWithHeroesForOre, 25);
    EXPECT_EQ(chest().lastOpened.size(), 25u);
    std::int32_t added = 0;
    for (const auto& o : chest().lastOpened) added += o.shards;
    EXPECT_EQ(allShards() - before, added);
    // Saved with the payment, before any five-second save.
    EXPECT_EQ(storedOre(), BigNum(20));
    EXPECT_EQ(world->store().getInt("boughtChestWithHeroesForOre", 0), 25);
    const Hero& drawn = world->hero(static_cast<std::size_t>(chest().lastOpened.back().slot));
    EXPECT_EQ(world->store().getInt(storeKeyOf("shards", drawn.id), -1), drawn.priceShardsHave);
}

TEST_F(ChestTest, APackTheCurrencyCannotPayOrOfNoKindChangesNothing) {
    world->setCurrency(&Money::ore, BigNum(99));
    world->setCurrency(&Money::gold, BigNum(1000));
    const std::int32_t before = allShards();
    chest().OpenChestType(1);  // 100 ore
    chest().OpenChestType(3);
    chest().OpenGoldChestType(-1);
    EXPECT_EQ(ore(), BigNum(99));
    EXPECT_EQ(static_cast<BigNum>(world->info->money.gold), BigNum(1000));
    EXPECT_EQ(allShards(), before);
    EXPECT_EQ(log().boughtChestWithHeroesForOre, 0);
    chest().OpenGoldChestType(1);
    EXPECT_EQ(static_cast<BigNum>(world->info->money.gold), BigNum(900));
    EXPECT_EQ(log().boughtChestWithHeroesForGold, 5);
}

TEST_F(ChestTest, AChestRewardReachesTheGamesRosterWithoutAnyPanelShown) {
    // Quests and gifts open chests through the signal; no chest panel was ever on screen.
    ASSERT_TRUE(world->rt.statics<ChestRewards>().served());
    world->store().deleteKey("lvlMaxHave");
    random->queue = {0, 50};
    EXPECT_TRUE(world->rt.statics<ChestRewards>().OpenChestType());
    EXPECT_EQ(shards(13), 2);
    EXPECT_EQ(world->store().getInt(storeKeyOf("shards", world->hero(13).id), -1), 2);
}

}  // namespace
}  // namespace tenfold::testing
