// The main fight's position, shared by the whole game (the fight's statics `lvl`, `lvlMax`,
// `lvlMob`). Lives in the runtime: rt.statics<FightCounters>().
#pragma once

#include <cstdint>

namespace tenfold {

struct FightCounters {
    std::int32_t lvl = 1;
    std::int32_t lvlMax = 1;
    std::int32_t lvlMob = 1;  // 1..10, 10 is the boss
};

}  // namespace tenfold
