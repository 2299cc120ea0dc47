// One achievement on the achievements panel: its name and icon at the level reached, the level out
// of the top one, the statistic against the next target, the icons of every level (those not yet
// reached faded) and the bonus it gives now and at the next level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class Runtime;
struct AchievementBonus;

class ProgressInfoPanel : public Component {
public:
    std::int32_t progressInfoId = 0;  // the achievement's index
    Label* skillName = nullptr;
    Image* mainImg = nullptr;
    Label* progress = nullptr;
    std::vector<SceneObject*> progressImgBlocks;  // one slot per level
    std::vector<Image*> progressImgs;             // the level icon of each slot
    // Beyond the rules' fields.
    Label* levelText = nullptr;
    Label* descriptionText = nullptr;
    Label* bonusText = nullptr;

    void onShown() override;
    void onHidden() override;

    void ProgressInfoBlock();

    // "Hero damage +2% · next +3%": what the bonus gives at `level` of `top`, in the selected language.
    static std::string BonusLine(Runtime& rt, const AchievementBonus& bonus, std::uint64_t level,
                                 std::uint64_t top);
};

}  // namespace tenfold
