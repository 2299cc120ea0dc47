/*
 * Records the hour at which a sample first meets each milestone's condition; later samples leave
 * that hour unchanged.
 */
#include "autoplay/Milestones.h"

namespace tenfold::autoplay {

// The order must match that of reached in note, which pairs the two by index.
Milestones::Milestones()
    : milestones_{{"level 10", {}},      {"level 50", {}},        {"level 100", {}},
                  {"level 105", {}},     {"first elevation", {}}, {"first daily-boss kill", {}},
                  {"first artifact", {}}} {}

void Milestones::note(const Sample& s) {
    // A run starting at boss level 3 counts its first kill at 4.
    if (!firstBossLvl_) firstBossLvl_ = s.bossLvl;
    const bool reached[] = {s.lvlMax >= 10,       s.lvlMax >= 50,    s.lvlMax >= 100,
                            s.lvlMax >= 105,      s.elevations >= 1, s.bossLvl > *firstBossLvl_,
                            s.artifactsOwned >= 1};
    for (std::size_t i = 0; i < milestones_.size(); ++i)
        if (reached[i] && !milestones_[i].hours) milestones_[i].hours = s.hours;
}

// Empty both for an unknown name and for a milestone not yet reached.
std::optional<double> Milestones::hoursOf(std::string_view name) const {
    for (const Milestone& m : milestones_)
        if (m.name == name) return m.hours;
    return std::nullopt;
}

}  // namespace tenfold::autoplay
