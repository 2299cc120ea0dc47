// The step selector shared by the artifact rows: x1, x10, x25, x100 levels a press.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class ArtifactBuyPanel;

class ArtifactLvlCount : public Component {
public:
    Label* _lvlCountText = nullptr;
    std::int32_t lvlStat = 0;
    std::vector<ArtifactBuyPanel*> artifactBuyPanel;  // the rows that follow the step

    // The selector's button: the next step, and every row shows its price at it.
    void LvlCount();
};

}  // namespace tenfold
