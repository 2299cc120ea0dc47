// Gold for bonuses. Only the bonus with a reward has a button: number 3, a four-hour time skip for
// 20 gold. Numbers 0 to 2 charged gold for nothing and have no button.
#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace tenfold {

class TimeScroller;

class BonusPurchasing : public Component {
public:
    TimeScroller* _timeScroller = nullptr;

    // Charges the bonus's price and grants it; with too little gold, or while a time skip runs,
    // nothing is charged. The game is saved in every case.
    void BuyBonus(std::int32_t idBonus);
    void BuyBonus3() { BuyBonus(3); }

    // The gold price of a bonus number (0 for a number without one).
    static long Price(std::int32_t idBonus);
};

}  // namespace tenfold
