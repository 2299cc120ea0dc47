// The rewarded videos of the shop: three gold tiers and five time-skip videos a day. It owns the
// eight video slots, loads them, shows them and turns the service's notice of an earned reward
// into the reward of the view that earned it.
//
// Any loaded slot serves a press (the one named for it first), a slot that was shown or failed to
// load loads again, and each view remembers what it was shown for, so a notice pays that and only
// once. A gold tier checks its cooldown before its video is shown and is stamped (and the game
// saved) only when the reward is earned, so a video closed early leaves the tier as it was. The
// time-skip allowance ("RewardedCount", 5 a day) refills once local time has passed the stored
// "RewardedCountTimer". A shown video holds the pause rule for 60 s of real time.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "persistence/PauseHold.h"
#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Ref.h"

namespace tenfold {

class Label;
class TimeScroller;

class MobAdsInitialize : public Component {
public:
    static constexpr double kVideoSeconds = 60.0;  // a pause does not quit for so long after a show
    static constexpr double kReloadSeconds = 5.0;  // a slot without a video asks again so often
    static constexpr std::int32_t kDailyVideos = 5;

    enum class Reward { Gold1, Gold2, Gold3, TimeSkip };

    std::unique_ptr<RewardedAd> rewardedAdGold1, rewardedAdGold2, rewardedAdGold3;
    std::unique_ptr<RewardedAd> rewardedAdTT1, rewardedAdTT2, rewardedAdTT3, rewardedAdTT4, rewardedAdTT5;
    Ref<TimeScroller> timeScroller;
    Label* adText = nullptr;
    Label* leftText = nullptr;  // what the player reads: "5 left today"
    // The ad units of the slots, in the order Gold1, Gold2, Gold3, TT1 .. TT5.
    std::array<std::string, 8> unitIds;

    // A gold tier was paid and stamped (the panel counts down from the new stamp at once).
    Signal<> tierPaid;

    void onCreated() override;
    void onShown() override;
    void onHidden() override;
    void onDestroyed() override;

    bool ShowRewardedVideoLvl1() { return show(Reward::Gold1, 0); }
    bool ShowRewardedVideoLvl2() { return show(Reward::Gold2, 1); }
    bool ShowRewardedVideoLvl3() { return show(Reward::Gold3, 2); }
    // The time-skip video button.
    void ShowRewardedVideo();

    void HandleUserEarnedReward1() { payGold(0); }
    void HandleUserEarnedReward2() { payGold(1); }
    void HandleUserEarnedReward3() { payGold(2); }
    void HandleUserEarnedRewardTT();

    Routine RewardedCheck();
    Routine GameAdd();

    // The time-skip videos left, after the refill that is due.
    std::int32_t videosLeft();
    // adText: "Ad, count" and the videos left, in the player's language.
    void ShowCount(std::int32_t n);
    // A view of this tier is on screen or waits for its notice.
    bool viewing(Reward reward) const;
    std::array<RewardedAd*, 8> slots() const;
    bool pauseHeld() const { return pauseHold_.held(); }

private:
    struct View {
        std::unique_ptr<RewardedAd> ad;
        Connection reward, closed;
        Reward kind;
        bool onScreen = true;
        DateTime shownAtNetwork;
        bool done = false;
    };
    std::unique_ptr<RewardedAd>& slot(std::size_t i);
    bool show(Reward kind, std::size_t preferredSlot);
    void payGold(std::size_t tier);
    void earned(View& view);
    void reloadSlots();

    std::vector<std::unique_ptr<View>> views_;
    std::optional<DateTime> viewMoment_;  // the network moment of the view being paid
    RoutineId gameAdd_ = 0;
    PauseHold pauseHold_;
};

}  // namespace tenfold
