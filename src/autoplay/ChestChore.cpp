/*
 * Spends ore, then gold above a reserve, on packs in the shop tab, judging each press by whether
 * the purse shrank. The tab is opened only when a purse has something to spend.
 */
#include "autoplay/ChestChore.h"

#include "core/GameInfo.h"

namespace tenfold::autoplay {
namespace {

// The bound of 60 ends the loop even if the opening stays on screen.
void clickThroughOpening(PlayerHands& hands) {
    for (int i = 0; i < 60 && hands.shown("Canvas/Panels/Shop/Opening"); ++i)
        hands.press("Canvas/Panels/Shop/Opening/Box/Next");
}

// Presses a pack while it takes the currency, the largest pack first.
void buyPacks(PlayerHands& hands, const char* currency, SafeBigInt Money::*purse, const BigNum& kept) {
    GameInfo* info = hands.rt().instance<GameInfo>();
    for (const char* size : {"25", "5", "1"}) {
        const std::string path = std::string("Canvas/Panels/Shop/") + currency + size;
        // At most ten presses a size, so one run buys up to 30 packs with a currency and leaves
        // the rest for the next run.
        for (int i = 0; i < 10; ++i) {
            const BigNum before = info->money.*purse;
            if (before <= kept || !hands.press(path)) break;
            clickThroughOpening(hands);
            const BigNum after = info->money.*purse;
            if (after >= before) break;  // refused: too little of the currency
            if (after < kept) break;
        }
    }
}

}  // namespace

void ChestChore::run(PlayerHands& hands, const PlayContext&) {
    GameInfo* info = hands.rt().instance<GameInfo>();
    if (!info) return;
    const bool ore = BigNum(info->money.ore) > BigNum(0);
    const bool gold = BigNum(info->money.gold) > BigNum(kGoldKept);
    if (!ore && !gold) return;
    if (!hands.openTab("Shop")) return;
    if (ore) buyPacks(hands, "Ore", &Money::ore, BigNum(0));
    if (gold) buyPacks(hands, "Gold", &Money::gold, BigNum(kGoldKept));
    clickThroughOpening(hands);
    hands.closeTab("Shop");
}

}  // namespace tenfold::autoplay
