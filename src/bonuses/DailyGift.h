// The daily gift calendar: each gift is taken once, in order; after a gift is taken the next one
// unlocks at the next midnight of the network clock. A missed day is not lost: the calendar waits.
// Once its last gift is taken the calendar is done and offers nothing more.
//
// Nothing is taken or time-stamped before the network clock has answered and the stored game is
// loaded.
#pragma once

#include <cstdint>
#include <vector>

#include "bonuses/GiftCalendar.h"
#include "platform/Component.h"
#include "platform/DateTime.h"

namespace tenfold {

class Button;
class Image;
class Label;
class Toggle;

// One day of the calendar, drawn from its gift.
class DailyBonus : public Component {
public:
    SceneObject* nonActivePanel = nullptr;
    Toggle* todayToggle = nullptr;
    Label* giftText = nullptr;
    Image* heroIcon = nullptr;
    Image* currencyIcon = nullptr;
    bool canTake = false;
    bool isTaken = false;
    Gift gift;

    // Grants this gift; false, with nothing changed, when it cannot be given now (its chests have
    // nothing to open them, its hero is not in the roster).
    bool GetDailyGift();
    void UpdateBonus();
};

class DailyGift : public Component {
public:
    static constexpr const char* kDayKey = "DailyGift";
    static constexpr const char* kTakenKey = "DailyGiftIsTaken";
    static constexpr const char* kRestartKey = "DailyGiftRestartTime";

    std::vector<DailyBonus*> dailyBonuses;
    std::int32_t dayNow = 0;
    bool isTaken = false;
    SceneObject* buttonTake = nullptr;
    SceneObject* timer = nullptr;
    SceneObject* doneText = nullptr;  // shown once the whole calendar is taken
    Label* timerHoursText = nullptr;
    Label* timerMinText = nullptr;
    Label* timerSecText = nullptr;
    TimeSpan timeToGift;
    DateTime restartTime;

    void onShown() override;
    void onHidden() override;
    void TakeGift();
    void UpdateDailyGift();
    void CheckTime();
    void TimerGift();

    // The days of the calendar: the authored gifts the layout has a day for.
    std::int32_t days() const { return days_; }
    bool isDone() const { return dayNow >= days(); }

private:
    bool canTakeNow();
    void load();
    void writeTimer();
    bool hasRestart_ = false;
    std::int32_t days_ = 0;
};

}  // namespace tenfold
