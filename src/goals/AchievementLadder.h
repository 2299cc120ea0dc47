// The targets of an achievement's levels, taken from its authored thresholds: entry k of the
// record's `threshold` is the target of level k (entry 0, "0", is level 0's), so the ladder holds
// entries 1 to the top level and the level a statistic stands at is the number of them it reached.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Achievement.h"
#include "core/BigNum.h"

namespace tenfold {

struct AchievementLadder {
    std::vector<BigNum> targets;  // of levels 1, 2, ..., ascending

    std::uint64_t top() const { return targets.size(); }
    // The number of targets the statistic has reached (exact big-number comparisons).
    std::uint64_t LevelFor(const BigNum& statistic) const;
    // The target shown beside the statistic: the next level's, the last one at the top level.
    BigNum shownTarget(std::uint64_t level) const;

    // The ladder of a record; a threshold that does not parse ends the ladder there (the content
    // load refuses such records, so this only guards hand-made ones).
    static AchievementLadder of(const Achievement& record);
};

}  // namespace tenfold
