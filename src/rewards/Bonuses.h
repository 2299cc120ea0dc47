// The two bought four-hour boosts: doubled silver (`moneyBonus`) and doubled damage per second
// (`dpsBonus`), 20 gold each. Each boost runs for four hours from its last purchase on the network
// clock; its image's fill shows the time left. The check runs every 3 s on the registered instance
// and right after a purchase, so a bought boost acts at once.
#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Runtime.h"  // the singleton rule is defined there
#include "platform/Signal.h"

namespace tenfold {

class Image;

class Bonuses : public Component {
public:
    static constexpr const char* kMoneyKey = "moneyBonus";
    static constexpr const char* kDpsKey = "dpsBonus";
    static constexpr long kPrice = 20;
    static constexpr std::int64_t kBoostSeconds = 4 * 3600;

    Ref<Image> _imgMoneyBonus;  // the scene's boost timers; they clear when the scene unloads
    Ref<Image> _imgDpsBonus;
    bool moneyBonus = false;
    bool dpsBonus = false;

    // Raised after `dpsBonus` turned on or off, once the flag has its new value (the damage model
    // recounts then).
    Signal<> dpsBonusChanged;

    // Registers when it starts, not when it is created.
    void onStarted() override;

    void CheckBonuses();
    void BuyMoneyBonus();
    void BuyDpsBonus();

    // A boost bought at `bought` is active at `now` for four hours: 3 h 59 min 59 s is, 4 h is not.
    static bool IsActive(DateTime bought, DateTime now);
    // The share of the four hours still to run, 0 to 1.
    static float Fill(DateTime bought, DateTime now);
    // The time left of a boost (zero when it is not active).
    static TimeSpan TimeLeft(DateTime bought, DateTime now);
    // The stored moment of a boost's last purchase, if there is a readable one.
    std::optional<DateTime> boughtAt(const char* key) const;

private:
    void buy(const char* key);
};

}  // namespace tenfold
