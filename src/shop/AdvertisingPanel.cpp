/*
 * Shows the countdowns of the gold tiers and starts their videos. While the panel is shown, one
 * repeating job per tier calls tick, which reads the time left and redraws that tier's labels and
 * button; a paid tier redraws them all at once. showTier checks the cooldown again before it asks
 * the ad service for a video, so the button's look is not what guards it. The stored view times
 * are only read here.
 */
#include "shop/AdvertisingPanel.h"

#include <array>

#include "core/NetworkClockReader.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "shop/GoldTiers.h"
#include "shop/MobAdsInitialize.h"

namespace tenfold {
namespace {

// Pads 5 to "05"; longer numbers such as 149 keep all their digits.
std::string twoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

void show(Label* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void AdvertisingPanel::onShown() {
    // The scheduled jobs first run after half a second, so the tiers are drawn now to avoid
    // showing old values until then.
    for (std::size_t tier = 0; tier < 3; ++tier) tick(tier);
    if (MobAdsInitialize* service = ads())
        tierPaid_ = service->tierPaid.connect([this] {
            for (std::size_t tier = 0; tier < 3; ++tier) tick(tier);
        });
    scheduleRepeating("VideoLvl1", 0.5, 1.0, [this] { VideoLvl1(); });
    scheduleRepeating("VideoLvl2", 0.5, 1.0, [this] { VideoLvl2(); });
    scheduleRepeating("VideoLvl3", 0.5, 1.0, [this] { VideoLvl3(); });
}

void AdvertisingPanel::onHidden() {
    // The handler and the jobs capture this panel, so onHidden ends them all; onShown sets them up
    // again.
    tierPaid_.disconnect();
    cancelScheduled("VideoLvl1");
    cancelScheduled("VideoLvl2");
    cancelScheduled("VideoLvl3");
}

MobAdsInitialize* AdvertisingPanel::ads() const {
    return runtime().instance<MobAdsInitialize>();
}

bool AdvertisingPanel::available(std::size_t tier) {
    const std::optional<TimeSpan> left = tierTimeLeft(runtime(), tier);
    // No value means the network clock has no moment yet, which counts as unavailable.
    return left && left->micros() <= 0;
}

void AdvertisingPanel::showTier(std::size_t tier) {
    const MobAdsInitialize::Reward kinds[] = {
        MobAdsInitialize::Reward::Gold1, MobAdsInitialize::Reward::Gold2, MobAdsInitialize::Reward::Gold3};
    // The cooldown is checked before anything is shown; the tier is stamped when the reward comes.
    MobAdsInitialize* service = ads();
    if (!service || !available(tier) || service->viewing(kinds[tier])) return;
    if (tier == 0) service->ShowRewardedVideoLvl1();
    if (tier == 1) service->ShowRewardedVideoLvl2();
    if (tier == 2) service->ShowRewardedVideoLvl3();
    // Redraws the button now instead of leaving it until the next scheduled tick, up to a second
    // later.
    tick(tier);
}

void AdvertisingPanel::tick(std::size_t tier) {
    Runtime& rt = runtime();
    // Indexed by tier, then days, hours, minutes, seconds. The null in the first two rows marks a
    // tier without a days label; show skips it.
    const std::array<Label*, 4> labels[] = {
        {nullptr, timerHoursTextLvl1, timerMinTextLvl1, timerSecTextLvl1},
        {nullptr, timerHoursTextLvl2, timerMinTextLvl2, timerSecTextLvl2},
        {timerDaysTextLvl3, timerHoursTextLvl3, timerMinTextLvl3, timerSecTextLvl3}};
    TimeSpan* spans[] = {&timeAdvertisingLvl1, &timeAdvertisingLvl2, &timeAdvertisingLvl3};
    DateTime* restarts[] = {&restartTimeLvl1, &restartTimeLvl2, &restartTimeLvl3};
    Button* buttons[] = {buttonLvl1, buttonLvl2, buttonLvl3};
    const auto& l = labels[tier];
    MobAdsInitialize* service = ads();
    // Done for the first tier only, so the count of videos left is refreshed once per round, not
    // three times.
    if (tier == 0 && service) service->ShowCount(service->videosLeft());

    const std::optional<TimeSpan> left = tierTimeLeft(rt, tier);
    if (!left) {  // no moment of the network clock yet: nothing can be counted
        for (Label* label : l) show(label, "--");
        if (buttons[tier]) buttons[tier]->interactable = false;
        return;
    }
    if (auto now = tierClock(rt)) {
        timeNow = *now;
        *restarts[tier] = tierLastView(rt, tier, *now);
    }
    *spans[tier] = -*left;  // negative while the tier cools down
    const bool ready = left->micros() <= 0;
    // The cast needs the first three Reward values to be the gold tiers in order, matching the
    // kinds table in showTier.
    if (buttons[tier])
        buttons[tier]->interactable = ready && service && !service->viewing(MobAdsInitialize::Reward(tier));
    // A ready tier says so in words; its countdown's labels keep their "00" under it.
    SceneObject* timer = l[1] ? l[1]->object().parent() : nullptr;
    // The hours label's parent is taken as the countdown, and "Ready" is looked up beside it. If
    // either is absent, neither is switched and the labels alone show the state.
    SceneObject* readyText = timer && timer->parent() ? timer->parent()->child("Ready") : nullptr;
    if (timer && readyText) {
        timer->setActive(!ready);
        readyText->setActive(ready);
    }
    if (ready) {
        for (Label* label : l) show(label, "00");
        return;
    }
    // Whole seconds left, rounded up, so a fresh cooldown of 4 hours shows 04:00:00.
    const TimeSpan shown = TimeSpan::seconds((left->micros() + 999999) / 1000000);
    // With a days label, 6 days 5 hours reads "06" and "05"; without one the days fold into the
    // hours, giving "149".
    if (l[0]) {
        show(l[0], twoDigits(shown.days()));
        show(l[1], twoDigits(shown.hours()));
    } else {
        show(l[1], twoDigits(shown.days() * 24 + shown.hours()));
    }
    show(l[2], twoDigits(shown.minutes()));
    show(l[3], twoDigits(shown.secondsPart()));
}

}  // namespace tenfold
