// The store keys the hero rules keep themselves, named once for the rules and their save sections.
#pragma once

namespace tenfold {

inline constexpr const char* kHiredHeroesKey = "SimpleHeroes";   // silver heroes hired so far
inline constexpr const char* kAltarOpenedKey = "isAltarOpened";  // 1 once the best level reached 400

}  // namespace tenfold
