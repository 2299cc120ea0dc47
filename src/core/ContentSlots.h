// The roster slots, artifacts and achievements that the damage, critical-hit and loot formulas
// read by position. The rules fix these positions; the authored content decides who stands there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tenfold {

// --- Roster slots -------------------------------------------------------------------------------
inline constexpr std::size_t kSlotTapHero = 0;    // its level makes tap damage; DPS sums the slots after it
inline constexpr std::size_t kSlotFirstHero = 1;  // while hired, a damage tick of 0 still takes 1 HP
inline constexpr std::size_t kSlotCritBaseHero = 6;  // at level 150 crits start at 125 % instead of 50 %
inline constexpr std::size_t kSlotSilverHero = 11;   // at level 150 silver is 250 per 100 of base, at least 8
inline constexpr std::size_t kSlotHeroDamage1 = 16;  // at level 150 adds 75 % to hero damage
inline constexpr std::size_t kSlotElevationHero =
    19;                                              // at level 150 adds 25 % to hero damage; opens elevation
inline constexpr std::size_t kSlotHeroDamage3 = 20;  // at level 150 adds 75 % to hero damage
inline constexpr std::size_t kSlotCritBonusHero = 25;   // at level 150 adds 120 % to the critical multiplier
inline constexpr std::size_t kSlotTapDamageLarge = 29;  // at level 125 adds 15 per mille to tap damage
// Each at level 125 adds 5 per mille to tap damage.
inline constexpr std::array<std::size_t, 12> kSlotsTapDamage = {1, 3, 4, 6, 8, 10, 12, 14, 17, 18, 20, 22};
// The heroes crafted from shards instead of hired.
inline constexpr std::array<std::size_t, 12> kShardSlots = {13, 24, 31, 32, 33, 34, 36, 37, 39, 40, 44, 47};
// The heroes sold for ore, and their price in ore.
struct OreOffer {
    std::size_t slot;
    std::int32_t price;
};
inline constexpr std::array<OreOffer, 5> kOreOffers = {{{30, 5}, {48, 20}, {49, 35}, {50, 510}, {51, 85}}};
inline constexpr std::size_t kFirstPaidSlot = 52;  // the three dragons, then the three gods
inline constexpr std::size_t kLastPaidSlot = 57;

// --- Artifacts ----------------------------------------------------------------------------------
inline constexpr std::size_t kArtifactHeroDiscount = 0;  // its level takes off the price of hero levels
inline constexpr std::size_t kArtifactTapDamage = 1;     // adds 150 per mille of tap damage a level
inline constexpr std::size_t kArtifactCritDamage = 2;    // adds 10 % to the critical multiplier a level
inline constexpr std::size_t kArtifactBossShrink = 3;    // takes 1 % a level off a boss's starting HP
inline constexpr std::size_t kArtifactCritChance = 4;    // adds 1 to the critical chance a level (up to 1000)
inline constexpr std::size_t kArtifactHeroDamage = 5;    // adds 20 % to hero damage a level
inline constexpr std::size_t kArtifactSilver = 6;     // adds 3 % a level to a kill's silver of more than 100
inline constexpr std::size_t kArtifactWaystone = 11;  // owned: an elevation resumes the fight at its level
// Owned: +1000000 % hero damage, +1000 % tap damage, silver x1000. The first of the two sold ones.
inline constexpr std::size_t kArtifactPurchase = 12;
// The second sold one: each level bought with ether brings 25000 entities.
inline constexpr std::size_t kArtifactStar = 13;
inline constexpr std::size_t kArtifactFlatDamage = 14;  // owned: adds 1000 to DPS

// --- Achievements -------------------------------------------------------------------------------
inline constexpr std::size_t kAchievementDemonSlayer = 0;  // its level raises hero damage
inline constexpr std::size_t kAchievementSilverBag = 1;    // its level multiplies a kill's silver
inline constexpr std::size_t kAchievementThrifty = 2;      // its level multiplies a kill's silver
inline constexpr std::size_t kAchievementPress = 3;        // its level raises hero damage
inline constexpr std::size_t kAchievementNewbie = 4;       // its level raises hero damage
inline constexpr std::size_t kAchievementFirstStep = 5;    // its level raises hero damage
inline constexpr std::size_t kAchievementTerrorize = 6;    // its level raises hero damage
inline constexpr std::size_t kAchievementWimp = 7;         // its level raises hero damage
inline constexpr std::size_t kAchievementWhatWasIt = 8;    // its level adds to the critical multiplier
inline constexpr std::size_t kAchievementFirstTen = 10;    // its level raises hero damage
inline constexpr std::size_t kAchievementTester = 11;      // its level raises hero damage
inline constexpr std::size_t kAchievementFighter = 12;     // its level raises hero damage

}  // namespace tenfold
