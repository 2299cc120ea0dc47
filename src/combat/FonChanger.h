// The fight background: a new picture every 50 levels behind a transition.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

struct FightCounters;

class FonChanger : public Component {
public:
    std::vector<std::string> _Fons;
    SceneObject* transition = nullptr;  // with an Animator
    std::int32_t fonNow = 0;
    std::int32_t fonNew = 0;

    void onStarted() override { Change(); }
    // A level reached without a kill (the stored game loading, a time skip) shows its background
    // at once, without the transition.
    void onAfterFrame() override;
    void onHidden() override { changing_ = false; }
    void Change();
    Routine ChangeFon();

private:
    void show(std::int32_t fon);
    bool changing_ = false;
    const FightCounters* counters_ = nullptr;  // the runtime's, looked up once
};

}  // namespace tenfold
