// The fight screen's read-outs of damage and of the purse.
#pragma once

#include "core/BigNum.h"
#include "core/NumberDisplay.h"
#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class DisplayDamage : public Component {
public:
    Label* dpsText = nullptr;
    Label* dpcText = nullptr;
    void onFrame() override;

private:
    // The text of an unchanged value is not formatted again.
    BigNum shownDps_ = -1, shownDpc_ = -1;
    int shownFormat_ = -1;  // the number format the texts were written in
    ChosenNumberFormat chosen_;
};

class DisplayMoney : public Component {
public:
    Label *_gold = nullptr, *_ore = nullptr, *_silver = nullptr, *_entitie = nullptr, *_ether = nullptr,
          *_entitiesMain = nullptr, *_entities = nullptr, *_entitiesInactive = nullptr,
          *_entitiesInactiveEv = nullptr;
    void onAfterFrame() override;

private:
    // A currency not assigned since its text was written keeps its text.
    std::uint64_t shown_[7] = {};
    int shownFormat_ = -1;
    ChosenNumberFormat chosen_;
};

}  // namespace tenfold
