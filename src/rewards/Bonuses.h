// The two bought four-hour boosts: doubled silver and doubled damage per second.
#pragma once

#include "platform/Component.h"
#include "platform/Runtime.h"  // the singleton rule is defined there

namespace tenfold {

class Bonuses : public Component {
public:
    bool moneyBonus = false;
    bool dpsBonus = false;

    // Registers when it starts, not when it is created.
    void onStarted() override { registerSingleton<Bonuses>(); }
};

}  // namespace tenfold
