/*
 * Checks what a killed enemy pays: silver computed from its HP, and entities that depend on level,
 * position and a random draw. Silver cases compare the returned amount, while entity cases follow
 * the purse and two saved markers that stop a level from paying twice. Queued draws decide the
 * one-in-three chance, so every outcome is repeatable.
 */
#include "combat/CombatFixture.h"

namespace tenfold::testing {
namespace {

class DropTest : public CombatFixture {};

// The base is a fifteenth of the HP, at least 3, and the bonuses multiply it. Artifact 6 applies
// above 100 silver and divides first: 1515 / 15 = 101, then 101 / 100 x 130 = 130, where
// multiplying first would give 131. Most cases use 45 HP because it yields exactly 3.
TEST_F(DropTest, SilverWithEveryMultiplier) {
    struct Case {
        const char* what;
        long enemyHP;
        std::function<void(DropTest&)> setup;
        long silver;
    };
    const Case cases[] = {
        {"a small enemy gives 3", 10, [](DropTest&) {}, 3},
        {"slot 11 raises the floor to 8", 10, [](DropTest& t) { t.hero(11).lvlNow = 150; }, 8},
        {"a fifteenth of the HP", 1500, [](DropTest&) {}, 100},
        {"artifact 6 needs more than 100", 1500, [](DropTest& t) { t.info->Artifacts[6].lvlNow = 10; }, 100},
        {"slot 11 pays 250 per hundred", 1500, [](DropTest& t) { t.hero(11).lvlNow = 150; }, 250},
        {"artifact 6 divides first", 1515, [](DropTest& t) { t.info->Artifacts[6].lvlNow = 10; }, 130},
        {"artifact 12 multiplies by 1000", 45, [](DropTest& t) { t.info->Artifacts[12].lvlNow = 1; }, 3000},
        {"VIP 3 and achievement 1 at level 4", 45,
         [](DropTest& t) {
             // VIP 3 multiplies by 4 and achievement 1 at level 4 by 6, which makes 72.
             t.vip->vipLvl = 3;
             t.progress->Achievements[1].lvlNow = 4;
         },
         3 * 4 * 6},
        {"both silver achievements at 5", 45,
         [](DropTest& t) {
             t.progress->Achievements[1].lvlNow = 5;
             t.progress->Achievements[2].lvlNow = 5;
         },
         3 * 11 * 11},
        {"an achievement level past its row does nothing", 45,
         [](DropTest& t) { t.progress->Achievements[2].lvlNow = 6; }, 3},
        {"VIP 11 does nothing", 45, [](DropTest& t) { t.vip->vipLvl = 11; }, 3},
        {"gnome stinginess and the money bonus", 45,
         [](DropTest& t) {
             Drop::flags(t.rt).isGnomeStinginess = true;
             t.bonuses->moneyBonus = true;
         },
         12},
    };
    for (const auto& c : cases) {
        // Multipliers left over from one case would multiply into the next, so each source is
        // reset first.
        clearRoster();
        info->Artifacts = authoredContent().artifacts;
        for (auto& a : progress->Achievements) a.lvlNow = 0;
        vip->vipLvl = 0;
        Drop::flags(rt).isGnomeStinginess = false;
        bonuses->moneyBonus = false;
        c.setup(*this);
        EXPECT_EQ(drop->DropSilver(false, c.enemyHP, 1), c.silver) << c.what;
    }
}

// silverBag receives the purse as it was before the drop, 20000 and not 20100. The drop raises
// achievement 1 to level 1, yet itself pays the plain 100.
TEST_F(DropTest, ProgressDropsFeedTheSilverAchievementsBeforeThePurseGrows) {
    setSilver(20000);
    const BigNum s = drop->DropSilver(true, 1500, 1);
    EXPECT_EQ(s, 100);
    EXPECT_EQ(progress->silverBag, 20000);
    EXPECT_EQ(progress->thrifty, 100);
    EXPECT_EQ(progress->Achievements[1].lvlNow, 1u);
    drop->DropSilver(false, 1500, 1);
    EXPECT_EQ(progress->thrifty, 100);  // without progress nothing is reported
}

TEST_F(DropTest, EntitiesDropOncePerLevelAndPosition) {
    auto entities = [&] { return static_cast<BigNum>(info->money.entitiesInactive); };
    // The first call sets both markers to one level below the current one, so level 105 can still
    // pay at either position.
    drop->DropEntities(105, 3);  // not the 5th nor the boss: only the markers appear
    EXPECT_EQ(rt.prefs().getInt("isEntitiesDrop"), 104);
    EXPECT_EQ(rt.prefs().getInt("isEntitiesDropBoss"), 104);
    EXPECT_EQ(entities(), 0);

    // A lost draw leaves the marker alone, which is why the next call at the same level and
    // position can still win.
    random->queue = {1};  // the one-in-three draw lost
    drop->DropEntities(105, 5);
    EXPECT_EQ(entities(), 0);
    random->queue = {0};
    drop->DropEntities(105, 5);
    EXPECT_EQ(entities(), 1);
    EXPECT_EQ(rt.prefs().getInt("isEntitiesDrop"), 105);
    EXPECT_EQ(progress->entitiesEvent, 1);
    // This draw would win, so the unchanged amount shows that the marker refused the drop.
    // Assigning the queue also discards a draw the previous call left unused.
    random->queue = {0};
    drop->DropEntities(105, 5);  // this level already paid for the 5th enemy
    random->queue = {0};
    drop->DropEntities(104, 5);  // nor a lower one
    EXPECT_EQ(entities(), 1);
    random->queue = {0};
    drop->DropEntities(105, 10);  // the boss position is its own
    EXPECT_EQ(entities(), 2);
    EXPECT_EQ(rt.prefs().getInt("isEntitiesDropBoss"), 105);
}

// The amounts fit (level - 80) / 25 in whole numbers, but at least 1. Level 154 gives 74 / 25 = 2
// and level 155 gives 75 / 25 = 3.
TEST_F(DropTest, EntityAmountGrowsEveryTwentyFiveLevels) {
    struct Case {
        int level;
        long amount;
    } cases[] = {{80, 1}, {129, 1}, {130, 2}, {154, 2}, {155, 3}, {1080, 40}};
    for (const auto& c : cases) {
        // The amount is cleared so that it does not add up over the cases, and the marker so that
        // an earlier level cannot block this one.
        info->money.entitiesInactive = 0;
        rt.prefs().setInt("isEntitiesDrop", 0);
        random->queue = {0};
        drop->DropEntities(c.level, 5);
        EXPECT_EQ(static_cast<BigNum>(info->money.entitiesInactive), c.amount) << "level " << c.level;
    }
}

}  // namespace
}  // namespace tenfold::testing
