#include <gtest/gtest.h>

#include "persistence/Reseter.h"
#include "support/GameFixture.h"

namespace tenfold {
namespace {

using testsupport::GameWorld;

constexpr std::size_t kShardHero = 13;

// A game well under way: every kind of progress above its start, a few keys of other owners in
// the store, and the reset button's component beside it.
class FullReset : public ::testing::Test {
public:
    FullReset() {
        for (SafeBigInt Money::*c : {&Money::gold, &Money::ore, &Money::silver, &Money::entitie,
                                     &Money::ether, &Money::entities, &Money::entitiesInactive})
            game.setCurrency(c, 5000);
        game.hero(0).lvlNow = 80;
        game.hero(1).lvlNow = 300;
        game.hero(1).rarity = 20;
        game.hero(1).lvlMax = 4000;
        game.hero(2).lvlNow = 12;
        game.hero(2).isDead = true;
        game.hero(2).deadCallDown = 4321;
        game.hero(kShardHero).isBought = true;
        game.hero(kShardHero).priceShardsHave = 30;
        game.hero(52).isBoughtDonate = true;
        game.hero(52).lvlNow = 1;
        for (auto& a : game.info->Artifacts) a.lvlNow = 3;
        for (auto& a : game.progress->Achievements) a.lvlNow = 2;
        for (std::size_t i = 0; i < ProgressInfo::kCounterKeys.size(); ++i) game.progress->counter(i) = 777;
        game.fight() = {60, 95, 7};
        game.vip->vipLvl = 4;
        game.vip->etherConverted = 1234;
        game.info->elevations = 3;
        game.info->elevationsInfo = 5;
        game.save->SaveGame();
        game.store().setInt("isEntitiesDrop", 140);
        game.store().setInt("SimpleHeroes", 1);
        game.store().setString("ElevationTime", "2026-01-01 13:00:00");

        reseter = &game.rt.createObject("Settings").addComponent<Reseter>();
        reseter->attack = game.attack;
    }

    GameWorld game;
    Reseter* reseter = nullptr;
};

TEST_F(FullReset, ReturnsProgressToTheStartAndKeepsWhatTheTableKeeps) {
    const std::vector<Hero> before = game.info->Heroes;
    reseter->ResetAll();

    for (std::size_t slot = 0; slot < before.size(); ++slot) {
        const Hero& h = game.hero(slot);
        EXPECT_EQ(h.lvlNow, 0) << slot;  // the tap hero too
        EXPECT_EQ(h.rarity, 0) << slot;
        EXPECT_FALSE(h.isBought) << slot;
        EXPECT_EQ(h.priceShardsHave, 0) << slot;
        EXPECT_FALSE(h.isBoughtDonate) << slot;
        EXPECT_EQ(h.lvlMax, before[slot].lvlMax) << slot;  // until the next start recomputes it
        EXPECT_EQ(h.isDead, before[slot].isDead) << slot;
        EXPECT_EQ(h.deadCallDown, before[slot].deadCallDown) << slot;
        EXPECT_EQ(h.id, before[slot].id) << slot;
        EXPECT_EQ(h.startDamage, before[slot].startDamage) << slot;
    }
    EXPECT_TRUE(game.hero(2).isDead);
    EXPECT_EQ(game.hero(2).deadCallDown, 4321);
    EXPECT_EQ(game.hero(1).lvlMax, 4000);

    for (const auto& a : game.info->Artifacts) EXPECT_EQ(a.lvlNow, 0u) << a.id;
    EXPECT_EQ(game.artifact(14).isPurchase, testsupport::authoredContent().artifacts[14].isPurchase);
    for (const auto& a : game.progress->Achievements) EXPECT_EQ(a.lvlNow, 0u) << a.name;
    for (std::size_t i = 0; i < ProgressInfo::kCounterKeys.size(); ++i)
        EXPECT_EQ(game.progress->counter(i), 0) << ProgressInfo::kCounterKeys[i];

    const Money& m = game.info->money;
    EXPECT_EQ(static_cast<BigNum>(m.gold), 0);
    EXPECT_EQ(static_cast<BigNum>(m.ore), 0);
    EXPECT_EQ(static_cast<BigNum>(m.silver), 10);
    EXPECT_EQ(static_cast<BigNum>(m.entitie), 5000);
    EXPECT_EQ(static_cast<BigNum>(m.ether), 0);
    EXPECT_EQ(static_cast<BigNum>(m.entities), 0);
    EXPECT_EQ(static_cast<BigNum>(m.entitiesInactive), 0);

    EXPECT_EQ(game.fight().lvl, 1);
    EXPECT_EQ(game.fight().lvlMob, 1);
    EXPECT_EQ(game.fight().lvlMax, 95);
    EXPECT_EQ(game.attack->enemyHP, 10);  // the fight shows the first enemy of level 1
    EXPECT_EQ(game.vip->vipLvl, 0);
    EXPECT_EQ(game.vip->etherConverted, 0);
    EXPECT_EQ(game.info->elevations, 0);
    EXPECT_EQ(game.info->elevationsInfo, 0);
    EXPECT_EQ(game.damageValues().DPS, 0);  // recounted: nobody is hired
    EXPECT_EQ(game.damageValues().DPC, 1);  // the tap hero at level 0: its base damage minus one
}

TEST_F(FullReset, SavesTheResetStateAndKeepsEveryOtherKey) {
    reseter->ResetAll();
    const PrefStore& s = game.store();
    EXPECT_EQ(s.getInt("lvl"), 1);
    EXPECT_EQ(s.getInt("lvlNow0"), 0);
    EXPECT_EQ(s.getInt("lvlMax"), 95);
    EXPECT_EQ(s.getInt("lvlMaxHave"), 95);
    EXPECT_EQ(s.getInt("isEntitiesDrop"), 104);
    EXPECT_EQ(s.getInt("isEntitiesDropBoss"), 104);
    EXPECT_EQ(s.getInt("SimpleHeroes"), 1);
    EXPECT_EQ(s.getString("ElevationTime"), "2026-01-01 13:00:00");

    // The next start loads the reset game, the tap hero at level 0 as the reset left it.
    auto next = game.reopen();
    next->save->LoadGame();
    EXPECT_EQ(next->hero(0).lvlNow, 0);
    EXPECT_EQ(next->hero(1).lvlMax, 600);
    EXPECT_TRUE(next->hero(2).isDead);
    EXPECT_EQ(static_cast<BigNum>(next->info->money.entitie), 5000);
}

TEST_F(FullReset, CleanAllEmptiesTheStoreUntilTheNextSave) {
    game.rt.runFor(2.0);  // the start-up has loaded the game
    const FightCounters position = game.fight();
    reseter->CleanAll();
    EXPECT_EQ(game.store().size(), 0u);
    EXPECT_EQ(game.fight().lvl, position.lvl);  // memory is left as it is
    EXPECT_EQ(game.hero(1).lvlNow, 300);

    game.rt.runFor(5.0);  // the save every five seconds writes the catalogue back
    EXPECT_EQ(game.store().getInt("lvlNow1"), 300);
    EXPECT_EQ(game.store().getInt("lvl"), position.lvl);
    EXPECT_EQ(game.store().getInt("lvlMaxHave"), 95);
    EXPECT_FALSE(game.store().hasKey("SimpleHeroes"));  // other owners write theirs again themselves
}

}  // namespace
}  // namespace tenfold
