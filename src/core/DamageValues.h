// Damage per click and per second and the skill flags of damage (the damage model's statics).
// Lives in the runtime: rt.statics<DamageValues>().
#pragma once

#include "core/BigNum.h"

namespace tenfold {

struct DamageValues {
    BigNum DPC;
    BigNum DPS;
    bool isNaturalSprout = false;
    bool isAccurateThrow = false;
    bool isKillContract = false;
};

}  // namespace tenfold
