// The fight screen's read-outs of damage and of the purse.
#pragma once

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class DisplayDamage : public Component {
public:
    Label* dpsText = nullptr;
    Label* dpcText = nullptr;
    void onFrame() override;
};

class DisplayMoney : public Component {
public:
    Label *_gold = nullptr, *_ore = nullptr, *_silver = nullptr, *_entitie = nullptr, *_ether = nullptr,
          *_entitiesMain = nullptr, *_entities = nullptr, *_entitiesInactive = nullptr,
          *_entitiesInactiveEv = nullptr;
    void onAfterFrame() override;
};

}  // namespace tenfold
