/*
 * Resets VIP progress at the turn of a calendar month and shows the time left in the current one.
 * The month's end, stored as text, is what one check leaves for the next: once it is written,
 * later checks in that month stop early, so the panel's one-second tick and the ten-second watch
 * can both run the test and the reset still happens once. With no network moment the labels show
 * dashes.
 */
#include "bonuses/VipTimer.h"

#include <fmt/format.h>

#include "bonuses/Grants.h"
#include "core/GameContext.h"
#include "core/SaveRequest.h"
#include "persistence/NetworkClock.h"
#include "platform/PrefStore.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "rewards/VipSystem.h"

namespace tenfold {
namespace vip {

DateTime MonthEnd(DateTime now) {
    const CivilTime c = now.civil();
    return DateTime::fromCivilOrZero(c.year, c.month, DateTime::daysInMonth(c.year, c.month), 23, 59, 59);
}

// The year decides before the month: December 2023 against January 2024 is earlier although 12 is
// greater than 1.
bool IsEarlierMonth(DateTime last, DateTime now) {
    const CivilTime a = last.civil(), b = now.civil();
    return a.year < b.year || (a.year == b.year && a.month < b.month);
}

bool CheckVipMonth(Runtime& rt) {
    const auto now = runningNetworkNow(rt);
    if (!now || !storedGameLoaded(rt)) return false;
    PrefStore& prefs = rt.prefs();
    const DateTime end = MonthEnd(*now);
    const auto last =
        prefs.hasKey(kLastTimeKey) ? DateTime::parseStoredText(prefs.getString(kLastTimeKey)) : std::nullopt;
    // Any moment of a month gives the same end, so equality means this month is already current:
    // 10 and 20 February 2024 both give 29 February, 23:59:59.
    if (last && *last == end) return false;
    const bool newMonth = last && IsEarlierMonth(*last, *now);
    // A first check, an unreadable moment or one in a later month (a clock set wrong) only
    // starts the month over from now.
    prefs.setString(kLastTimeKey, end.toStoredText());
    if (!newMonth) return false;
    VipSystem& system = gameContext(rt).get<VipSystem>();
    // The ether must be zero before the level is updated, and damage is recounted after both so
    // that the save holds the finished reset.
    system.etherConverted = BigNum();
    system.UpdateVipLvl();
    RecountDamage(rt);
    SaveNow(rt);
    return true;
}

}  // namespace vip

void VipTimer::onShown() {
    UpdateText();
    scheduleRepeating("TimerVip", 1.0, 1.0, [this] { TimerVip(); });
}

void VipTimer::onHidden() {
    cancelScheduled("TimerVip");
}

void VipTimer::UpdateText() {
    Runtime& rt = runtime();
    vip::CheckVipMonth(rt);
    const auto now = runningNetworkNow(rt);
    hasMoment_ = now.has_value();
    if (now) {
        restartTime = vip::MonthEnd(*now);
        timeVip = restartTime - *now;
        // A moment past 23:59:59 but still in the month would give a negative span; it shows as
        // zero.
        if (timeVip < TimeSpan()) timeVip = TimeSpan();
    }
    auto put = [&](Label* l, int v) {
        if (l) l->text = hasMoment_ ? fmt::format("{:02d}", v) : "--";
    };
    put(timerDaysText, timeVip.days());
    put(timerHoursText, timeVip.hours());
    put(timerMinText, timeVip.minutes());
    put(timerSecText, timeVip.secondsPart());
}

// Each second the countdown is set again from the clock, so it never runs on from a stale start.
void VipTimer::TimerVip() {
    UpdateText();
}

void VipMonthWatch::onStarted() {
    scheduleRepeating("CheckVipMonth", 3.0, 10.0, [this] { vip::CheckVipMonth(runtime()); });
}

}  // namespace tenfold
