// The daily rewards of premium items: the owner of artifact 13 (the star) and of the heroes 52 to 57
// (three dragons, three gods) collects once per calendar day of the network clock, and so does a
// player whose subscription ("week_gold", "week_ether", "month_gold", "month_ether") the store
// reports active. Each reward due shows its row with its button; "Collect all" takes every row on
// screen; with nothing due a countdown runs to the next midnight of the network clock.
//
// A claim checks that its reward is due (the row may be stale), and nothing is claimed or
// time-stamped before the network clock has answered.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Signal.h"

namespace tenfold {

class Label;

class DailyReward : public Component {
public:
    enum Reward : std::uint8_t {
        Star,
        Dragon1,
        Dragon2,
        Dragon3,
        God1,
        God2,
        God3,
        GoldenWeek,
        EtherWeek,
        GoldenMonth,
        EtherMonth,
        kRewards
    };
    // The rewards of owned items, before the four of the subscriptions.
    static constexpr int kOwnedRewards = GoldenWeek;

    SceneObject* emptyText = nullptr;
    Label* countdownText = nullptr;  // the time to the next midnight, on the empty text
    SceneObject* getAllButton = nullptr;
    std::array<SceneObject*, kRewards> panels{};  // starRewardPanel .. etherMonthRewardPanel
    std::array<DateTime, kRewards> dates{};       // the last claims; two days ago when never claimed
    DateTime restartTime;                         // today at 00:00 on the network clock
    TimeSpan timeReward;

    void onShown() override;
    void onHidden() override;

    void GetTime();
    void CheckReward();
    void TimerToReward();
    void GetAll();
    // Claims one reward when it is due; false otherwise.
    bool Claim(Reward r);

    static const char* StoredKey(Reward r);
    static const char* Product(Reward r);  // the subscription of a subscription reward, else null
    // Due when the reward's item is owned (or its subscription active) and its last claim lies on
    // an earlier calendar day than now.
    bool IsDue(Reward r) const;

private:
    bool owns(Reward r) const;
    std::optional<DateTime> now_;
    Connection subscriptions_;
};

}  // namespace tenfold
