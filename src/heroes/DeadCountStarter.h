// Starts the death countdown of every hero row once before the first frame, and again whenever
// heroes were killed or given a new countdown (the daily boss, the developer's `set` step).
#pragma once

#include "platform/Component.h"

namespace tenfold {

class HeroLvlCount;

class DeadCountStarter : public Component {
public:
    HeroLvlCount* heroLvlCount = nullptr;

    void onStarted() override { UpdateHeroes(); }
    void UpdateHeroes();
};

}  // namespace tenfold
