// The rarity panel of the hero sheet: the shown hero's rank now and next, the price of the next
// rarity in gold (below 55) or ether, and the button that pays it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class HeroInfo;

class HeroRarity : public Component {
public:
    std::vector<Image*> _priceIcons;  // 0: gold, 1: ether
    HeroInfo* _heroInfo = nullptr;
    Image* _priceIcon = nullptr;
    Label* _infoTxt = nullptr;
    Label* _priceTxt = nullptr;
    Label* _rankNowTxt = nullptr;    // the rank the hero holds
    Label* _rankNextTxt = nullptr;   // the rank the button buys
    std::vector<Image*> _portraits;  // the hero's portrait in the frames now and next
    Image* _nowPale = nullptr;       // the frame of the rank held
    Image* _nextPale = nullptr;      // the frame of the next rank
    Button* _upgradeButton = nullptr;

    void onShown() override { RarityInfo(); }
    // Follows the sheet's hero, its rarity, the purse and the language while shown.
    void onFrame() override;

    void RarityInfo();
    void RarityUpgrade();
    static std::int32_t RarityPrice(std::int32_t rar);

private:
    std::int32_t heroId() const;
    struct Shown {
        std::int32_t hero = -1, rarity = -1, language = -1;
        bool affordable = false;
        bool operator==(const Shown&) const = default;
    };
    Shown current() const;
    Shown shown_;
};

}  // namespace tenfold
