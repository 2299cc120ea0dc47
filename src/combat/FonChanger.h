// The fight background: a new picture every 50 levels behind a transition.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class FonChanger : public Component {
public:
    std::vector<std::string> _Fons;
    SceneObject* transition = nullptr;  // with an Animator
    std::int32_t fonNow = 0;
    std::int32_t fonNew = 0;

    void onStarted() override { Change(); }
    void Change();
    Routine ChangeFon();
};

}  // namespace tenfold
