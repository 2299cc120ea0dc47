/*
 * Runs the gift calendar's panel: showing it hands the authored gifts to the layout's days, loads
 * the stored progress and starts the timer that the current state needs. DailyGift holds the day,
 * the taken flag and the restart moment, while each DailyBonus only draws and grants its own gift.
 * Taking a gift moves the day on at once, and the taken flag then locks the new day until
 * TimerGift sees the restart moment pass. Days must be counted before the progress is loaded,
 * because the stored day is clamped to them.
 */
#include "bonuses/DailyGift.h"

#include <fmt/format.h>
#include <algorithm>

#include "bonuses/Grants.h"
#include "core/ChestRewards.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/SaveRequest.h"
#include "persistence/NetworkClock.h"
#include "platform/PrefStore.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

// The pictures stand in the order of the currency ids that CurrencyField uses; an id outside 0 to
// 6 shows gold.
const char* currencyPicture(std::int32_t id) {
    static constexpr const char* kPictures[] = {
        "icon/gold",  "icon/ore",      "icon/silver",          "icon/entitie",
        "icon/ether", "icon/entities", "icon/entitiesInactive"};
    return id >= 0 && id < 7 ? kPictures[id] : "icon/gold";
}

}  // namespace

// A refusal returns before anything is granted or saved, so TakeGift can leave the calendar where
// it is and the player can try again.
bool DailyBonus::GetDailyGift() {
    Runtime& rt = runtime();
    switch (gift.kind) {
        case Gift::Kind::Hero:
            return GrantHero(rt, gift.heroId);  // saves
        case Gift::Kind::Chest: {
            ChestRewards& chests = rt.statics<ChestRewards>();
            // Asked once before the loop, so that a gift of several chests is not refused halfway
            // through.
            if (!chests.served()) return false;
            for (std::int32_t i = 0; i < gift.chestCount; ++i) chests.OpenChestType();
            break;
        }
        case Gift::Kind::Currency:
            if (!GrantCurrency(rt, gift.currencyId, BigNum(gift.currencyCount))) return false;
            break;
    }
    SaveNow(rt);
    return true;
}

void DailyBonus::UpdateBonus() {
    const bool hero = gift.kind == Gift::Kind::Hero;
    if (heroIcon) {
        heroIcon->object().setActive(hero);
        if (hero) {
            const GameInfo& game = gameContext(runtime()).get<GameInfo>();
            // A negative id becomes a huge number in the cast and fails this test too; the icon
            // then keeps its former picture.
            if (static_cast<std::size_t>(gift.heroId) < game.Heroes.size())
                heroIcon->picture = game.Heroes[static_cast<std::size_t>(gift.heroId)].icon;
        }
    }
    if (currencyIcon) {
        currencyIcon->object().setActive(!hero);
        currencyIcon->picture =
            gift.kind == Gift::Kind::Chest ? "quest/chest" : currencyPicture(gift.currencyId);
    }
    if (giftText)
        giftText->text = hero ? std::string()
                              : "x" + std::to_string(gift.kind == Gift::Kind::Chest ? gift.chestCount
                                                                                    : gift.currencyCount);
    // The flag steers this panel rather than telling whether the gift was received:
    // UpdateDailyGift also sets it for the day that can be taken now, which keeps the panel off
    // there.
    if (nonActivePanel) nonActivePanel->setActive(!isTaken);
    if (todayToggle) todayToggle->isOn = canTake;
}

void DailyGift::load() {
    PrefStore& prefs = runtime().prefs();
    // A calendar that has become shorter ends up done: a stored day 40 with 30 days gives 30.
    dayNow = std::clamp(prefs.getInt(kDayKey, 0), 0, days());
    isTaken = prefs.hasKey(kTakenKey) && prefs.getInt(kTakenKey) == 1;
    hasRestart_ = false;
    if (auto stored = DateTime::parseStoredText(prefs.getString(kRestartKey))) {
        restartTime = *stored;
        hasRestart_ = true;
    } else if (const auto now = runningNetworkNow(runtime())) {
        // Without a readable restart moment one a day in the past is assumed, so a locked gift
        // unlocks at the next tick instead of waiting forever. Without the clock hasRestart_ stays
        // false, and TimerGift loads again once the clock answers.
        restartTime = *now - TimeSpan::seconds(86400);
        hasRestart_ = true;
    }
}

void DailyGift::onShown() {
    // The layout's days take the authored gifts in order; a day without a gift is not shown.
    const std::vector<Gift>& gifts = runtime().statics<GiftCalendar>().gifts;
    // The smaller count wins, which keeps every index below days() valid in both lists.
    days_ = static_cast<std::int32_t>(std::min(gifts.size(), dailyBonuses.size()));
    for (std::size_t i = 0; i < dailyBonuses.size(); ++i) {
        const bool used = i < static_cast<std::size_t>(days_);
        dailyBonuses[i]->object().setActive(used);
        if (used) dailyBonuses[i]->gift = gifts[i];
    }
    load();
    UpdateDailyGift();
    CheckTime();
}

void DailyGift::onHidden() {
    cancelScheduled("TimerGift");
}

// With dayNow 3, days 0 to 2 are behind the player and days 4 onward are still to come. Day 3 can
// be taken if isTaken is false; otherwise it is drawn like the later days, since isTaken refers to
// the gift before it.
void DailyGift::UpdateDailyGift() {
    for (std::int32_t a = 0; a < days(); ++a) {
        DailyBonus* b = dailyBonuses[static_cast<std::size_t>(a)];
        if (a < dayNow) {
            b->isTaken = true;
            b->canTake = false;
        } else if (a == dayNow) {
            b->canTake = !isTaken;
            b->isTaken = !isTaken;
        } else {
            b->isTaken = false;
            b->canTake = false;
        }
        b->UpdateBonus();
    }
}

void DailyGift::writeTimer() {
    const bool known = hasRestart_ && runningNetworkNow(runtime()).has_value();
    const TimeSpan left = timeToGift > TimeSpan() ? timeToGift : TimeSpan();
    auto put = [&](Label* l, int v) {
        if (l) l->text = known ? fmt::format("{:02d}", v) : "--";
    };
    // Whole days are folded into the hours: a gift taken exactly at midnight leaves one day and 0
    // hours, shown as 24.
    put(timerHoursText, left.days() * 24 + left.hours());
    put(timerMinText, left.minutes());
    put(timerSecText, left.secondsPart());
}

// Sets the buttons and the timer for one of three states: calendar done, gift open, or waiting for
// the restart moment. Call it after each change of dayNow or isTaken, since the running timer
// depends on both.
void DailyGift::CheckTime() {
    if (doneText) doneText->setActive(isDone());
    if (isDone()) {
        if (buttonTake) buttonTake->setActive(false);
        if (timer) timer->setActive(false);
        cancelScheduled("TimerGift");
        return;
    }
    if (!isTaken) {
        if (buttonTake) {
            buttonTake->setActive(true);
            // Taking needs the network clock's day and the loaded game.
            if (Button* b = buttonTake->getComponent<Button>()) b->interactable = canTakeNow();
        }
        if (timer) timer->setActive(false);
        // Until then the button waits for them.
        if (!canTakeNow())
            scheduleRepeating("TimerGift", 1.0, 1.0, [this] { TimerGift(); });
        else
            cancelScheduled("TimerGift");
        return;
    }
    if (buttonTake) buttonTake->setActive(false);
    if (timer) timer->setActive(true);
    if (const auto now = runningNetworkNow(runtime()); now && hasRestart_) timeToGift = restartTime - *now;
    writeTimer();
    // The open state may have left a timer running under the same name, so it is dropped before
    // the countdown starts.
    cancelScheduled("TimerGift");
    scheduleRepeating("TimerGift", 0.0, 1.0, [this] { TimerGift(); });
}

// Each second the time left is taken from the clock again; the next gift unlocks when the restart
// moment has come.
void DailyGift::TimerGift() {
    const auto now = runningNetworkNow(runtime());
    if (!now) {
        writeTimer();
        return;
    }
    // The panel was shown before the clock answered, so the restart moment is settled now; this
    // also reads the day and the taken flag again.
    if (!hasRestart_) load();
    if (!isTaken) {
        if (canTakeNow())
            CheckTime();  // the clock has answered and the game is loaded: the take button comes alive
        return;
    }
    timeToGift = restartTime - *now;
    writeTimer();
    // If the moment comes before the stored game is loaded, the countdown stands at zero and the
    // test is repeated each second.
    if (timeToGift <= TimeSpan() && storedGameLoaded(runtime())) {
        // Only the flag is cleared; dayNow already points to this gift, because TakeGift moved it
        // on.
        isTaken = false;
        runtime().prefs().setInt(kTakenKey, 0);
        UpdateDailyGift();
        CheckTime();
    }
}

// The gift, its day and its stamp wait for the load: before it the purse is not the player's, and a
// gift granted to it would be lost to the load while the calendar had moved on.
bool DailyGift::canTakeNow() {
    return runningNetworkNow(runtime()).has_value() && storedGameLoaded(runtime());
}

void DailyGift::TakeGift() {
    if (isTaken || isDone() || !canTakeNow()) return;
    const auto now = runningNetworkNow(runtime());
    // The grant comes before any change to the calendar, so a refused gift costs the player no
    // day. The index is valid because isDone() was ruled out above.
    if (!dailyBonuses[static_cast<std::size_t>(dayNow)]->GetDailyGift()) return;
    isTaken = true;
    ++dayNow;
    // Adding a day and cutting off the time gives the next midnight: a gift taken at 15:40 on the
    // 5th yields 00:00 on the 6th, 8 hours and 20 minutes later.
    restartTime = (*now + TimeSpan::seconds(86400)).date();
    hasRestart_ = true;
    PrefStore& prefs = runtime().prefs();
    prefs.setInt(kDayKey, dayNow);
    prefs.setInt(kTakenKey, 1);
    prefs.setString(kRestartKey, restartTime.toStoredText());
    CheckTime();
    UpdateDailyGift();
}

}  // namespace tenfold
