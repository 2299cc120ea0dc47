// The moments of a run that tell how the game paces a player: the first time the best level
// reaches 10, 50, 100 and 105 (where entities start to drop), the first elevation, the first kill
// of the daily boss and the first artifact.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "autoplay/Sample.h"

namespace tenfold::autoplay {

struct Milestone {
    std::string name;
    std::optional<double> hours;  // when it was reached; none while it is not
};

class Milestones {
public:
    Milestones();
    // Notes every milestone the sample shows reached for the first time. The daily boss counts as
    // killed once its level has risen above the level of the run's first sample.
    void note(const Sample& sample);
    const std::vector<Milestone>& all() const { return milestones_; }
    std::optional<double> hoursOf(std::string_view name) const;

private:
    std::vector<Milestone> milestones_;
    std::optional<std::int32_t> firstBossLvl_;
};

}  // namespace tenfold::autoplay
