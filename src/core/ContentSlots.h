// The roster slots, artifacts and achievements that the damage, critical-hit and loot formulas
// read by position. The rules fix these positions; the authored content decides who stands there.
#pragma once

#include <array>
#include <cstddef>

namespace tenfold {

// --- Roster slots -------------------------------------------------------------------------------
inline constexpr std::size_t kSlotTapHero = 0;    // its level makes tap damage; DPS sums the slots after it
inline constexpr std::size_t kSlotFirstHero = 1;  // while hired, a damage tick of 0 still takes 1 HP
inline constexpr std::size_t kSlotCritBaseHero = 6;  // at level 150 crits start at 125 % instead of 50 %
inline constexpr std::size_t kSlotSilverHero = 11;   // at level 150 silver is 250 per 100 of base, at least 8
inline constexpr std::size_t kSlotHeroDamage1 = 16;  // at level 150 adds 75 % to hero damage
inline constexpr std::size_t kSlotHeroDamage2 = 19;  // at level 150 adds 25 % to hero damage
inline constexpr std::size_t kSlotHeroDamage3 = 20;  // at level 150 adds 75 % to hero damage
inline constexpr std::size_t kSlotCritBonusHero = 25;   // at level 150 adds 120 % to the critical multiplier
inline constexpr std::size_t kSlotTapDamageLarge = 29;  // at level 125 adds 15 per mille to tap damage
// Each at level 125 adds 5 per mille to tap damage.
inline constexpr std::array<std::size_t, 12> kSlotsTapDamage = {1, 3, 4, 6, 8, 10, 12, 14, 17, 18, 20, 22};

// --- Artifacts ----------------------------------------------------------------------------------
inline constexpr std::size_t kArtifactTapDamage = 1;   // adds 150 per mille of tap damage a level
inline constexpr std::size_t kArtifactCritDamage = 2;  // adds 10 % to the critical multiplier a level
inline constexpr std::size_t kArtifactBossShrink = 3;  // takes 1 % a level off a boss's starting HP
inline constexpr std::size_t kArtifactCritChance = 4;  // adds 1 to the critical chance a level (up to 1000)
inline constexpr std::size_t kArtifactHeroDamage = 5;  // adds 20 % to hero damage a level
inline constexpr std::size_t kArtifactSilver = 6;      // adds 3 % a level to a kill's silver of more than 100
// Owned: +1000000 % hero damage, +1000 % tap damage, silver x1000.
inline constexpr std::size_t kArtifactPurchase = 12;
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
