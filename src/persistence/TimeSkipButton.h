// The time skip's button on the fight screen: usable while the purse holds its price in gold and no
// skip is running, greyed otherwise; its price label shows the gold it costs.
#pragma once

#include "core/BigNum.h"
#include "platform/Component.h"

namespace tenfold {

class Button;
class Image;
class Label;
class TimeScroller;

class TimeSkipButton : public Component {
public:
    TimeScroller* scroller = nullptr;
    Label* price = nullptr;

    void onShown() override;
    void onAfterFrame() override;

private:
    // The button's own widgets, looked up once; the purse's guarded gold last seen and what it
    // allowed, so a frame that changed neither compares one number and writes two fields.
    bool lookedUp_ = false;
    Button* button_ = nullptr;
    Image* face_ = nullptr;
    bool known_ = false;
    bool affordable_ = false;
    std::uint64_t shownMasking_ = 0;
};

}  // namespace tenfold
