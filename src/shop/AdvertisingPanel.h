// The panel of the rewarded videos: the three gold tiers with their countdowns on the network
// clock and their buttons, and the time-skip videos left today. A tier that cools down, or any tier
// while the network clock has no moment yet, shows as unavailable; its button does nothing.
#pragma once

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Ref.h"
#include "platform/Signal.h"

namespace tenfold {

class Button;
class Label;
class MobAdsInitialize;

class AdvertisingPanel : public Component {
public:
    Label *timerHoursTextLvl1 = nullptr, *timerMinTextLvl1 = nullptr, *timerSecTextLvl1 = nullptr;
    Label *timerHoursTextLvl2 = nullptr, *timerMinTextLvl2 = nullptr, *timerSecTextLvl2 = nullptr;
    Label *timerDaysTextLvl3 = nullptr, *timerHoursTextLvl3 = nullptr, *timerMinTextLvl3 = nullptr,
          *timerSecTextLvl3 = nullptr;
    TimeSpan timeAdvertisingLvl1, timeAdvertisingLvl2, timeAdvertisingLvl3;
    DateTime restartTimeLvl1, restartTimeLvl2, restartTimeLvl3;
    DateTime timeNow;
    // The tiers' buttons, greyed while unavailable.
    Button *buttonLvl1 = nullptr, *buttonLvl2 = nullptr, *buttonLvl3 = nullptr;

    void onShown() override;
    void onHidden() override;

    void ShowRewardedVideoLvl1() { showTier(0); }
    void ShowRewardedVideoLvl2() { showTier(1); }
    void ShowRewardedVideoLvl3() { showTier(2); }
    void VideoLvl1() { tick(0); }
    void VideoLvl2() { tick(1); }
    void VideoLvl3() { tick(2); }

    // A tier that may show its video now.
    bool available(std::size_t tier);

private:
    MobAdsInitialize* ads() const;
    void showTier(std::size_t tier);
    void tick(std::size_t tier);

    Connection tierPaid_;
};

}  // namespace tenfold
