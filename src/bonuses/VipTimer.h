// The VIP month: progress counts within a calendar month of the network clock. The month test is
// made from the clock at every check (the stored "VipLastTime", the end of the month whose progress
// is current, against now): a new month sets the converted ether back to 0 and the level with it.
// The countdown on the VIP panel shows the time left in the month, set from the clock every second.
#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/DateTime.h"

namespace tenfold {

class Label;

namespace vip {

inline constexpr const char* kLastTimeKey = "VipLastTime";

// 23:59:59 of the last day of the moment's month (the Gregorian calendar's days).
DateTime MonthEnd(DateTime now);
// True when `last` lies in an earlier calendar month than `now` (the year first, then the month).
bool IsEarlierMonth(DateTime last, DateTime now);
// The month test on the network clock: before its first reply it does nothing. A new month
// resets the VIP progress, recounts damage and saves; true then.
bool CheckVipMonth(Runtime& rt);

}  // namespace vip

class VipTimer : public Component {
public:
    Label* timerDaysText = nullptr;
    Label* timerHoursText = nullptr;
    Label* timerMinText = nullptr;
    Label* timerSecText = nullptr;
    TimeSpan timeVip;
    DateTime restartTime;

    void onShown() override;
    void onHidden() override;
    void UpdateText();
    void TimerVip();

private:
    bool hasMoment_ = false;
};

// Makes the month test every 10 s whether or not the VIP panel is open, once the stored game is read.
class VipMonthWatch : public Component {
public:
    void onStarted() override;
};

}  // namespace tenfold
