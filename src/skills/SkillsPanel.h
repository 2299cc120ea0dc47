// The Skills tab's panel: one row per skill of the skill row, in its order, with what the skill
// does (an authored text), its cooldown and the hero and level that unlock it, marked open or not.
// The rows are filled each time the panel is shown.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "skills/SkillCooldown.h"

namespace tenfold {

class SkillsPanel : public Component {
public:
    // Wired by the layout: the skill row's buttons and the panel's rows, in the same order. Each
    // row has the labels "Cooldown" and "Unlock".
    std::vector<SkillCooldown*> skills;
    std::vector<SceneObject*> rows;

    void onShown() override;
    void Show();
};

// "10 min", or "45 s" for a cooldown of no whole minutes.
std::string cooldownLengthText(Runtime& rt, std::int32_t seconds);

}  // namespace tenfold
