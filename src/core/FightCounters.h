// The main fight's position, shared by the whole game (the fight's statics `lvl`, `lvlMax`,
// `lvlMob`). Lives in the runtime: rt.statics<FightCounters>().
#pragma once

#include <cstdint>

namespace tenfold {

// The best level ever saved, the fight section's key the chests and the offers read from the store.
inline constexpr const char* kBestSavedLevelKey = "lvlMaxHave";

struct FightCounters {
    std::int32_t lvl = 1;
    std::int32_t lvlMax = 1;
    std::int32_t lvlMob = 1;  // 1..10, 10 is the boss
};

}  // namespace tenfold
