/*
 * Checks how Damage turns hero levels, rarities and bonuses into damage per second and damage per
 * tap. The two factor tables are tested alone first, then the recounts that use them, which store
 * a result in each hero's upgradeDamage and return the total. The expected numbers depend on the
 * order of the steps and on whole-number division, so moving a step in the calculation shows up
 * here. Tests clear the roster first, because heroes, artifacts and flags are shared state.
 */
#include "combat/CombatFixture.h"

namespace tenfold::testing {
namespace {

// Rarities 1 to 64 have a factor and those outside give 0. The comparison is on text because the
// factor of 64 is too large for a built-in integer.
TEST(DamageFactors, RarityTable) {
    struct Case {
        int rarity;
        const char* factor;
    } cases[] = {{-3, "0"},    {0, "0"},
                 {1, "2"},     {2, "3"},
                 {3, "6"},     {4, "10"},
                 {5, "20"},    {6, "1000"},
                 {7, "10000"}, {64, "10000000000000000000000000000000000000000000000000000000000000"},
                 {65, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(Damage::GetStaticModifierRarity(c.rarity).toString(), c.factor) << "rarity " << c.rarity;
}

// The factor changes at 25, 50, 75 and 100, then holds at 6 through level 224. From 225 on, each
// further 25 levels multiply it by 4: 24 at 225, 96 at 250.
TEST(DamageFactors, LevelTable) {
    struct Case {
        int level;
        BigNum factor;
    } cases[] = {{0, 1},  {9, 1},   {24, 1},  {25, 2},  {49, 2},  {50, 3},   {74, 3},   {75, 5},
                 {99, 5}, {100, 6}, {199, 6}, {200, 6}, {224, 6}, {225, 24}, {249, 24}, {250, 96}};
    for (const auto& c : cases)
        EXPECT_EQ(Damage::GetStaticModifierSkills(c.level), c.factor) << "level " << c.level;
    // From 200 to 1000 there are 800 / 25 = 32 steps of 4, and level 1000 brings a further factor
    // of 10, already contained in the 60.
    BigNum at1000(60);  // 6 x 4^32 x 10^1
    for (int i = 0; i < 32; ++i) at1000 *= 4;
    EXPECT_EQ(Damage::GetStaticModifierSkills(1000), at1000);
}

class DamageTest : public CombatFixture {};

// Damage is startDamage x mod x level, where mod is the rarity factor times the level factor, plus
// 1. The added 1 keeps a hero of rarity 0 useful: its mod is 0 x 1 + 1 = 1, so slot 2 deals 7 x 1
// x 9 = 63.
TEST_F(DamageTest, HeroDamageFollowsRarityAndLevelFactors) {
    clearRoster();
    hero(1).startDamage = 5;
    hero(1).rarity = 1;
    hero(1).lvlNow = 25;
    hero(2).startDamage = 7;
    hero(2).lvlNow = 9;
    hero(3).startDamage = 7;
    hero(3).lvlNow = 24;
    damage->RecountDPS();
    EXPECT_EQ(hero(1).upgradeDamage, 625);  // mod = 2 x 2 + 1 = 5; 5 x 5 x 25
    EXPECT_EQ(hero(2).upgradeDamage, 63);   // levels 9 and 24 share the level factor 1
    EXPECT_EQ(hero(3).upgradeDamage, 168);
    EXPECT_EQ(dv().DPS, 625 + 63 + 168);
}

// The hero's own value is still computed, 10 x 5 = 50, and is left out of the sum.
TEST_F(DamageTest, DeadHeroKeepsDamageButAddsNothing) {
    clearRoster();
    hero(1).startDamage = 10;
    hero(1).lvlNow = 5;
    hero(1).isDead = true;
    damage->RecountDPS();
    EXPECT_EQ(hero(1).upgradeDamage, 50);
    EXPECT_EQ(dv().DPS, 0);
}

// The sum is multiplied by VIP, buffed by percent if it is then above 100, raised 10 % per entity,
// increased by artifact 14 and doubled last. The buff multiplies before it divides: 101 x 120 /
// 100 = 121, where dividing first would give 120.
TEST_F(DamageTest, OrderOfOperations) {
    struct Case {
        const char* what;
        long base;  // the sum of hero damage before any buff
        std::function<void(DamageTest&)> setup;
        long dps;
    };
    const Case cases[] = {
        {"100 after VIP is not buffed", 100, [](DamageTest& t) { t.hero(16).lvlNow = 150; }, 100},
        {"101 is buffed", 101, [](DamageTest& t) { t.info->Artifacts[5].lvlNow = 1; }, 121},
        {"VIP before the buff", 60,
         [](DamageTest& t) {
             // VIP 1 doubles 60 to 120, which passes the threshold of 100, and the buff makes it
             // 144. Tested before VIP, 60 would miss the buff and end at 120.
             t.vip->vipLvl = 1;
             t.info->Artifacts[5].lvlNow = 1;
         },
         144},
        {"two entities add 20 %", 1000, [](DamageTest& t) { t.info->money.entities = 2; }, 1200},
        {"artifact 14 after entities", 1000,
         [](DamageTest& t) {
             // Entities give 1200 and the artifact adds 1000 to that; it does not double it to
             // 2400.
             t.info->money.entities = 2;
             t.info->Artifacts[14].lvlNow = 1;
         },
         2200},
        {"doublings last", 1000,
         [](DamageTest& t) {
             // The artifact makes 2000, then the two flags double it twice to 8000. Doubling first
             // would end at 5000.
             t.info->Artifacts[14].lvlNow = 1;
             t.dv().isNaturalSprout = true;
             t.bonuses->dpsBonus = true;
         },
         8000},
        {"VIP 10", 10, [](DamageTest& t) { t.vip->vipLvl = 10; }, 1000000},
        {"VIP out of range", 10, [](DamageTest& t) { t.vip->vipLvl = 11; }, 10},
    };
    for (const auto& c : cases) {
        // Slots, artifacts, entities, VIP, flags and achievements all feed the result, so each is
        // reset before the case sets its own.
        clearRoster();
        info->Artifacts = authoredContent().artifacts;
        info->money.entities = 0;
        vip->vipLvl = 0;
        dv().isNaturalSprout = false;
        bonuses->dpsBonus = false;
        for (auto& a : progress->Achievements) a.lvlNow = 0;
        c.setup(*this);
        // Slot 2 carries the whole base damage at level 1 and rarity 0 (mod 1).
        hero(2).startDamage = c.base;
        hero(2).lvlNow = 1;
        // Achievement 7 (best DPS) is raised by the recount itself; keep its bonus out of the sums.
        progress->wimp = 0;
        EXPECT_EQ(damage->RecountDPS(), c.dps) << c.what;
    }
}

// The buff is a percentage in which 100 means no change, and its sources add up instead of
// multiplying: here they reach 400. Artifact 5 gives 20 a level, hence 60 at level 3.
TEST_F(DamageTest, DamageBuffSumsEveryLine) {
    clearRoster();
    hero(16).lvlNow = 150;
    hero(19).lvlNow = 150;
    hero(20).lvlNow = 150;
    info->Artifacts[5].lvlNow = 3;
    progress->Achievements[0].lvlNow = 5;   // +10
    progress->Achievements[4].lvlNow = 3;   // +5
    progress->Achievements[6].lvlNow = 1;   // +20
    progress->Achievements[12].lvlNow = 9;  // +30
    progress->Achievements[10].lvlNow = 5;  // outside its row: +0
    damage->RecountDPS();
    EXPECT_EQ(damage->DamageBuff(), 100 + 75 + 25 + 75 + 60 + 10 + 5 + 20 + 30);
}

// Level 2 gives x = 6, which is within 10, so the slower growth applies: 3 + 1 = 4. Level 4 gives
// x = 12, which is used as it is. Level 0 takes the slow branch too and ends at 3 - 1 = 2.
TEST_F(DamageTest, TapDamageOfTheTapHero) {
    struct Case {
        int level;
        long dpc;
    } cases[] = {{0, 2}, {1, 3}, {2, 4}, {4, 12}};  // startDamage 3: x = 3 x L, or 3 + (L - 1) while x <= 10
    for (const auto& c : cases) {
        clearRoster();
        hero(0).startDamage = 3;
        hero(0).lvlNow = c.level;
        // The last letter of this method's name is Cyrillic, so copy the name instead of typing
        // it.
        EXPECT_EQ(damage->RecountDPС(), c.dpc) << "level " << c.level;
        EXPECT_EQ(hero(0).upgradeDamage, c.dpc);
    }
}

TEST_F(DamageTest, TapDamageAddsAFifthOfDpsAndItsPerMilleBuff) {
    clearRoster();
    hero(0).startDamage = 999;
    hero(0).lvlNow = 1;
    EXPECT_EQ(damage->RecountDPС(), 999);
    hero(0).startDamage = 1000;
    EXPECT_EQ(damage->RecountDPС(), 1000);  // x 1000 / 1000
    info->Artifacts[1].lvlNow = 2;          // +300 per mille
    // startDamage 0 keeps this hero out of DPS, so that here it brings only its buff: 1000 + 300 +
    // 5 = 1305 per mille.
    hero(1).lvlNow = 125;                   // +5 per mille, and its damage enters DPS
    hero(1).startDamage = 0;
    EXPECT_EQ(damage->RecountDPС(), 1000 * BigNum(1305) / BigNum(1000));
    hero(2).startDamage = 500;  // DPS 500 -> a fifth, 100, joins before the buff
    hero(2).lvlNow = 1;
    progress->wimp = 0;
    // 1100 x 1305 / 1000 gives 1435. DPS was not recounted separately after slot 2 was hired, so
    // the tap recount brings it up to date itself.
    EXPECT_EQ(damage->RecountDPС(), (BigNum(1000) + 100) * BigNum(1305) / BigNum(1000));
}

}  // namespace
}  // namespace tenfold::testing
