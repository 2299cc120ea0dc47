/*
 * Looks up a bonus's price and, when the purchase can go through, takes the gold before starting
 * the time skip.
 */
#include "bonuses/BonusPurchasing.h"

#include "bonuses/Grants.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "persistence/TimeScroller.h"
#include "platform/Runtime.h"

namespace tenfold {

long BonusPurchasing::Price(std::int32_t idBonus) {
    switch (idBonus) {
        case 0:
        case 1:
        case 3:
            return 20;
        case 2:
            return 10;
        default:
            return 0;
    }
}

void BonusPurchasing::BuyBonus(std::int32_t idBonus) {
    Runtime& rt = runtime();
    GameInfo& game = gameContext(rt).get<GameInfo>();
    const long price = Price(idBonus);
    const bool timeSkip = idBonus == 3;
    // Decided before the charge, so that no gold is taken for a time skip that cannot start.
    const bool canGrant = !timeSkip || (_timeScroller && !_timeScroller->isRunning());
    // Price 0 marks an unknown number, which the gold comparison alone would let through.
    if (price > 0 && canGrant && static_cast<BigNum>(game.money.gold) >= BigNum(price)) {
        Money m = game.money;
        m.add(&Money::gold, BigNum(-price));
        game.money = m;
        if (timeSkip) _timeScroller->Calculate();
    }
    SaveNow(rt);
}

}  // namespace tenfold
