// The fight walk enemy by enemy, as the game walked it before FightWalk took whole levels and
// stalled bosses at once: each kill costs one division and one silver drop, each level a power and
// a division of numbers of the level's size. It is kept as the measure and the proof of FightWalk:
// the offline benchmark times both, and a seeded test holds every result and every random draw of
// FightWalk to this one.
#pragma once

#include "persistence/FightWalk.h"

namespace tenfold {

class StepwiseFightWalk {
public:
    // As FightWalk: sets the caller's enemy model for the start level and keeps it up to date.
    StepwiseFightWalk(WalkRules rules, Drop& drop, FightCounters start, BigNum dps, BigNum& hpPow,
                      BigNum& hpFraction, BigNum& hpMob);

    WalkResult run();

private:
    WalkRules rules_;
    Drop& drop_;
    std::int32_t lvl_;
    std::int32_t mob_;
    BigNum dps_;
    BigNum& hpPow_;
    BigNum& hpFraction_;
    BigNum& hpMob_;
};

}  // namespace tenfold
