// The tutorial's two companions: the damage read-outs of the damage model and the welcome shown
// on the very first start.
#pragma once

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

// Shows the damage model's current DPS and DPC (0 until a recount ran in this process).
class TrainingDisplayDamage : public Component {
public:
    Label* dpsText = nullptr;
    Label* dpcText = nullptr;
    void onFrame() override;
};

// Shows the welcome once ever: while "isFirstGameStart" is missing or 1, then stores 0.
class TrainingGame : public Component {
public:
    static constexpr const char* kKey = "isFirstGameStart";
    SceneObject* firstStart = nullptr;
    void onStarted() override;
};

}  // namespace tenfold
