// The fight screen's "next goal": two short lines under the health bar. The first names the
// nearest unlock (the locked skill or elevation whose hero lacks the fewest levels) and the hero
// and level it waits for; the second the nearest hero milestone (the next level at which a hired
// hero's level factor rises) and the factor it brings. Refreshed every second and when the texts
// arrive or change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Signal.h"
#include "skills/SkillCooldown.h"

namespace tenfold {

class GameInfo;

class NextGoal : public Component {
public:
    // Wired by the layout.
    std::vector<SkillCooldown*> skills;  // the skill row and the elevation button
    Label* unlockText = nullptr;
    Label* milestoneText = nullptr;

    void onCreated() override;
    void onShown() override;
    void Show();

private:
    Connection languageChange_;
    // What the two lines were last made from: made again only once any of it changed.
    struct Made {
        bool known = false;
        const Label *unlockLabel = nullptr, *milestoneLabel = nullptr;
        const void* table = nullptr;
        std::int32_t language = 0, format = 0;
        const SkillCooldown* skill = nullptr;
        std::int32_t unlockLevel = 0;
        std::string unlockHeroId, unlockHeroName;
        bool milestone = false;
        std::size_t slot = 0;
        std::int32_t level = 0, lvlNow = 0;
        std::string heroId, heroName;
    };
    Made made_;
};

// The next level above `level` at which the hero level factor rises (25, 50, 75, 100, then every
// 25 from 225), or nothing at the roster's cap.
std::optional<std::int32_t> nextMilestone(std::int32_t level, std::int32_t cap);

struct Milestone {
    std::size_t slot = 0;
    std::int32_t level = 0;
};
// The hired, living hero below its cap (tap hero aside) nearest to a milestone, in levels; ties go to
// the lower slot.
std::optional<Milestone> nearestMilestone(const GameInfo& game);

}  // namespace tenfold
