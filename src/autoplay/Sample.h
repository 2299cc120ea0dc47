// The game as the autoplayer sees it at one moment of the run: the read-outs of the fight and the
// purse, for the CSV, the plot and the milestones.
#pragma once

#include <cstdint>

#include "core/BigNum.h"
#include "platform/Runtime.h"

namespace tenfold::autoplay {

struct Sample {
    double hours = 0;  // simulated time since the run began
    std::int32_t lvl = 0, lvlMax = 0;
    BigNum DPS, DPC, silver, entities, entitiesInactive, gold;
    std::int32_t elevations = 0;
    std::int32_t bossLvl = 0;         // the daily boss's stored level: it rises with every kill
    std::int32_t artifactsOwned = 0;  // artifacts at level 1 or more
    std::int64_t heroLevels = 0;      // the levels of every hero together

    static Sample read(Runtime& rt, double hours);
};

// log10 of a value, 0 for values below 1 (a curve on a log scale starts at 1).
double log10Of(const BigNum& value);
// "1.23e+45" for any size of value; "0" for 0.
std::string scientific(const BigNum& value);

}  // namespace tenfold::autoplay
