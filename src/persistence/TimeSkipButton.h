// The time skip's button on the fight screen: usable while the purse holds its price in gold and no
// skip is running, greyed otherwise; its price label shows the gold it costs.
#pragma once

#include "platform/Component.h"

namespace tenfold {

class Button;
class Label;
class TimeScroller;

class TimeSkipButton : public Component {
public:
    TimeScroller* scroller = nullptr;
    Label* price = nullptr;

    void onShown() override;
    void onAfterFrame() override;
};

}  // namespace tenfold
