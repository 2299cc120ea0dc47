// Two developer controls: one picks a roster slot (1 to 29), the other raises that hero's rarity
// for free.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class HeroVibrat : public Component {
public:
    Label* _heroCountText = nullptr;
    std::int32_t heroStat = 1;

    void HeroNow();
};

class HeroKachnyl : public Component {
public:
    HeroVibrat* _heroVibrat = nullptr;

    void UpgradeHero();
};

}  // namespace tenfold
