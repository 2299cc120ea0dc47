// The exchange panel: ether typed into its field is exchanged for gold, one to one, and counts
// toward the VIP level. The panel shows the level, the slider to the next level and the five
// bonus texts of the level. An amount that is not a whole number above zero, or more ether than
// the purse holds, is refused with a short message and changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/BigNum.h"
#include "platform/Component.h"

namespace tenfold {

class InputField;
class Label;
class Slider;

class EtherExchanger : public Component {
public:
    InputField* exchangeCountText = nullptr;
    Label* vipLvlText = nullptr;
    Slider* vipSlider = nullptr;  // optional: a panel without one leaves out the slider and its label
    Label* vipSliderText = nullptr;
    Label* dpsText = nullptr;
    Label* silverText = nullptr;
    Label* entitiesText = nullptr;
    Label* eventsText = nullptr;
    Label* cashBackText = nullptr;
    Label* messageText = nullptr;      // why the last exchange was refused; empty after a good one
    std::vector<Label*> ladderLevels;  // the ladder's levels 1 to 10, lit up to the level reached

    void onShown() override;
    void onFrame() override;
    void TryExchange();
    void Refresh();

    static std::int64_t VipEtherNeed(std::int32_t vipLvl);

private:
    void say(const char* key);
    std::string messageKey_;
    // What the labels show, so that a change made elsewhere (the month's reset) is drawn.
    int language_ = -1;
    std::int32_t shownLvl_ = -1;
    BigNum shownConverted_;
};

}  // namespace tenfold
