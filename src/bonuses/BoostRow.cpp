/*
 * Draws a boost's time left from its purchase moment and the network clock, once a second while
 * the row is shown, and passes purchases on to Bonuses or the store. No counter is kept between
 * ticks, so a late tick cannot make the text drift.
 */
#include "bonuses/BoostRow.h"

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/StoreRequests.h"
#include "localization/LocalizationManager.h"
#include "persistence/NetworkClock.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "rewards/Bonuses.h"

namespace tenfold {

void BoostRow::onShown() {
    Refresh();
    scheduleRepeating("BoostRow", 1.0, 1.0, [this] { Refresh(); });
}

void BoostRow::onHidden() {
    cancelScheduled("BoostRow");
}

void BoostRow::Buy() {
    Bonuses& bonuses = gameContext(runtime()).get<Bonuses>();
    if (boost == 0)
        bonuses.BuyMoneyBonus();
    else
        bonuses.BuyDpsBonus();
    Refresh();
}

void BoostRow::Refresh() {
    if (!timeText) return;
    Runtime& rt = runtime();
    const Bonuses& bonuses = gameContext(rt).get<Bonuses>();
    const auto now = runningNetworkNow(rt);
    const auto bought = bonuses.boughtAt(boost == 0 ? Bonuses::kMoneyKey : Bonuses::kDpsKey);
    // No clock answer, no recorded purchase and an expired boost all read as not active.
    if (!now || !bought || !Bonuses::IsActive(*bought, *now)) {
        timeText->text = LocalizationManager::GetTranslate(rt, "Boost_NotActive");
        return;
    }
    const TimeSpan left = Bonuses::TimeLeft(*bought, *now);
    // Hours are taken from the total seconds, so they can pass 23: 90000 seconds left prints
    // 25:00:00.
    timeText->text =
        fmt::format("{:02d}:{:02d}:{:02d}", left.wholeSeconds() / 3600, left.minutes(), left.secondsPart());
}

void SaleOffer::onShown() {
    if (messageText) messageText->text.clear();
}

void SaleOffer::Buy() {
    Runtime& rt = runtime();
    const bool started = rt.statics<StoreRequests>().Buy(product);
    if (messageText)
        messageText->text =
            started ? std::string() : LocalizationManager::GetTranslate(rt, "Sale_StoreClosed");
}

}  // namespace tenfold
