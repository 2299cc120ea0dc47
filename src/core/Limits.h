// Bounds beyond which a stored value is damaged data rather than play.
#pragma once

#include <cstdint>

namespace tenfold {

// No play comes near this level; a stored level beyond it is damaged data (the HP of such an
// enemy alone would take gigabytes).
inline constexpr std::int32_t kMaxPlausibleLevel = 1000000;
// No hero comes near this level (the highest cap is 15000); a stored level beyond it, or below 0,
// is damaged data, and the damage of a hero at level 2^31 would take minutes to compute.
inline constexpr std::int32_t kMaxPlausibleHeroLevel = 1000000;
// The largest value a 32-bit counter holds, as the wider type content and save ranges are read in.
inline constexpr std::int64_t kInt32Max = 2147483647;

}  // namespace tenfold
