/*
 * Turns an achievement's authored thresholds into a list of targets, then answers from it which
 * level a statistic stands at and which target to show beside it.
 */
#include "goals/AchievementLadder.h"

#include <algorithm>

namespace tenfold {

std::uint64_t AchievementLadder::LevelFor(const BigNum& statistic) const {
    // Ascending targets: the level is the position of the first target not yet reached.
    const auto firstAbove = std::upper_bound(targets.begin(), targets.end(), statistic,
                                             [](const BigNum& s, const BigNum& t) { return s < t; });
    // With targets 10, 100 and 1000, a statistic of exactly 100 gives 2: an equal target counts as
    // reached.
    return static_cast<std::uint64_t>(firstAbove - targets.begin());
}

BigNum AchievementLadder::shownTarget(std::uint64_t level) const {
    if (targets.empty()) return BigNum();
    // Index `level` holds the target of level + 1, since level 0's threshold was left out.
    return targets[static_cast<std::size_t>(std::min<std::uint64_t>(level, targets.size() - 1))];
}

AchievementLadder AchievementLadder::of(const Achievement& record) {
    AchievementLadder ladder;
    for (std::size_t k = 1; k < record.threshold.size() && k <= record.lvlMax; ++k) {
        auto target = BigNum::parse(record.threshold[k]);
        if (!target) break;
        ladder.targets.push_back(std::move(*target));
    }
    return ladder;
}

}  // namespace tenfold
