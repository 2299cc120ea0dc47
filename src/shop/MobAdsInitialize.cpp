/*
 * Runs the rewarded videos from loading to payout. onShown fills the eight slots, show() moves a
 * loaded ad out of its slot into a View and puts a fresh ad in its place, and the ad's signal
 * leads through earned() to the handler for the kind of video shown. Gold goes through payGold,
 * which checks the tier's cooldown again at payout; a time-skip pushes the refill moment back and
 * has the TimeScroller calculate. The daily count and its refill moment live in the preferences,
 * where videosLeft() renews them when due.
 */
#include "shop/MobAdsInitialize.h"

#include <algorithm>

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/NetworkClockReader.h"
#include "core/SaveRequest.h"
#include "localization/LocalizationManager.h"
#include "persistence/Save.h"
#include "persistence/TimeScroller.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "shop/GoldTiers.h"
#include "shop/ShopContent.h"

namespace tenfold {
namespace {

constexpr const char* kCountKey = "RewardedCount";
constexpr const char* kTimerKey = "RewardedCountTimer";
constexpr std::size_t kFirstTimeSkipSlot = 3;
constexpr std::size_t kMaxViewsKept = 4;  // views closed early never hear a notice

}  // namespace

// Indexes run as unitIds does: 0 to 2 are the gold slots, 3 to 7 the time-skip slots. The index is
// not checked, so callers keep it below 8.
std::unique_ptr<RewardedAd>& MobAdsInitialize::slot(std::size_t i) {
    std::unique_ptr<RewardedAd>* all[] = {&rewardedAdGold1, &rewardedAdGold2, &rewardedAdGold3,
                                          &rewardedAdTT1,   &rewardedAdTT2,   &rewardedAdTT3,
                                          &rewardedAdTT4,   &rewardedAdTT5};
    return *all[i];
}

std::array<RewardedAd*, 8> MobAdsInitialize::slots() const {
    auto* self = const_cast<MobAdsInitialize*>(this);
    std::array<RewardedAd*, 8> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = self->slot(i).get();
    return out;
}

void MobAdsInitialize::onCreated() {
    unitIds = runtime().statics<ShopContent>().adUnits;
    startRoutine(RewardedCheck());
    runtime().ads().initialize(nullptr);
    registerFirstInstance<MobAdsInitialize>();
}

void MobAdsInitialize::onShown() {
    for (std::size_t i = 0; i < unitIds.size(); ++i) {
        slot(i) = runtime().ads().createRewarded(unitIds[i]);
        slot(i)->load();
    }
    // onHidden cut the reward connections, so views still unpaid are connected again here.
    for (auto& v : views_)
        if (!v->done && v->ad && !v->reward.connected())
            v->reward = v->ad->onUserEarnedReward.connect([this, view = v.get()] { earned(*view); });
    scheduleRepeating("ReloadSlots", kReloadSeconds, kReloadSeconds, [this] { reloadSlots(); });
}

void MobAdsInitialize::onHidden() {
    for (auto& v : views_) v->reward.disconnect();
    cancelScheduled("ReloadSlots");
    pauseHold_.release();  // the routine that would have let go stops with the hiding
}

void MobAdsInitialize::onDestroyed() {
    pauseHold_.release();
}

void MobAdsInitialize::reloadSlots() {
    for (std::size_t i = 0; i < unitIds.size(); ++i)
        if (slot(i) && !slot(i)->isLoaded() && !slot(i)->isLoading()) slot(i)->load();
}

bool MobAdsInitialize::viewing(Reward reward) const {
    return std::any_of(views_.begin(), views_.end(),
                       [&](const auto& v) { return v->onScreen && v->kind == reward; });
}

bool MobAdsInitialize::show(Reward kind, std::size_t preferredSlot) {
    if (!isActive()) return false;
    std::size_t chosen = unitIds.size();
    if (slot(preferredSlot) && slot(preferredSlot)->isLoaded()) chosen = preferredSlot;
    // Stops at the first loaded slot, so a gold video may use a time-skip slot; the reward follows
    // kind, not the slot.
    for (std::size_t i = 0; i < unitIds.size() && chosen == unitIds.size(); ++i)
        if (slot(i) && slot(i)->isLoaded()) chosen = i;
    if (chosen == unitIds.size()) return false;

    Runtime& rt = runtime();
    std::erase_if(views_, [](const auto& v) { return v->done && !v->onScreen; });
    if (views_.size() >= kMaxViewsKept) views_.erase(views_.begin());
    auto view = std::make_unique<View>();
    view->ad = std::move(slot(chosen));
    view->kind = kind;
    view->shownAtNetwork = tierClock(rt).value_or(DateTime{});
    // The lambdas keep a raw pointer to the View; it stays valid when views_ grows or shifts,
    // since the vector moves the unique_ptrs and not the views.
    view->reward = view->ad->onUserEarnedReward.connect([this, v = view.get()] { earned(*v); });
    view->closed = view->ad->onClosed.connect([v = view.get()] { v->onScreen = false; });
    RewardedAd& ad = *view->ad;
    views_.push_back(std::move(view));

    // A second show restarts the 60 seconds; the earlier routine would otherwise release the hold
    // in the middle of the new video.
    stopRoutine(gameAdd_);
    gameAdd_ = startRoutine(GameAdd());
    ad.show();
    // The move left this slot null, and reloadSlots skips null slots, so without a new ad here it
    // would stay empty until the next onShown.
    slot(chosen) = rt.ads().createRewarded(unitIds[chosen]);
    slot(chosen)->load();
    return true;
}

void MobAdsInitialize::earned(View& view) {
    if (view.done) return;
    view.done = true;
    view.reward.disconnect();
    viewMoment_ = view.shownAtNetwork;
    switch (view.kind) {
        case Reward::Gold1:
            HandleUserEarnedReward1();
            break;
        case Reward::Gold2:
            HandleUserEarnedReward2();
            break;
        case Reward::Gold3:
            HandleUserEarnedReward3();
            break;
        case Reward::TimeSkip:
            HandleUserEarnedRewardTT();
            break;
    }
    viewMoment_.reset();
}

void MobAdsInitialize::payGold(std::size_t tier) {
    Runtime& rt = runtime();
    const GoldTier& t = goldTiers().at(tier);
    // The clock at payout comes first, then the moment noted when the video was shown; with
    // neither, nothing is paid. If the clock answered 12:00 at the show and gives nothing at
    // payout, the tier is stamped 12:00.
    const DateTime now = tierClock(rt).value_or(viewMoment_.value_or(DateTime{}));
    if (now == DateTime{}) return;
    if (now - tierLastView(rt, tier, now) < t.cooldown) return;  // paid already within the cooldown
    GameInfo& game = gameContext(rt).get<GameInfo>();
    Money purse = game.money;
    purse.gold = static_cast<BigNum>(purse.gold) + BigNum(t.gold);
    game.money = purse;
    rt.prefs().setString(t.key, now.toStoredText());
    requestSave(rt);
    tierPaid.emit();
}

void MobAdsInitialize::HandleUserEarnedRewardTT() {
    Runtime& rt = runtime();
    // The refill moves to 24 hours past each earned video: after videos at 10:00 and 15:00 the
    // count renews after 15:00 the next day.
    rt.prefs().setString(kTimerKey, (rt.deviceClock().now() + TimeSpan::seconds(86400)).toStoredText());
    if (timeScroller) timeScroller->Calculate();
}

std::int32_t MobAdsInitialize::videosLeft() {
    PrefStore& store = runtime().prefs();
    const DateTime now = runtime().deviceClock().now();
    if (!store.hasKey(kTimerKey)) {
        store.setString(kTimerKey, (now + TimeSpan::seconds(86400)).toStoredText());
        store.setInt(kCountKey, kDailyVideos);
    } else {
        const auto refill = DateTime::parseStoredText(store.getString(kTimerKey));
        // A stored text that cannot be read as a moment counts as due, so a damaged timer renews
        // the count instead of blocking it.
        if (!refill || now > *refill) {
            store.setString(kTimerKey, (now + TimeSpan::seconds(86400)).toStoredText());
            store.setInt(kCountKey, kDailyVideos);
        }
    }
    return std::clamp(store.getInt(kCountKey), 0, kDailyVideos);
}

void MobAdsInitialize::ShowCount(std::int32_t n) {
    if (adText)
        adText->text = LocalizationManager::GetTranslateWith(runtime(), "Ad_Count", {std::to_string(n)});
    if (leftText)
        leftText->text =
            LocalizationManager::GetTranslateWith(runtime(), "Ad_LeftToday", {std::to_string(n)});
}

Routine MobAdsInitialize::RewardedCheck() {
    co_await waitReal(0.5);
    Runtime& rt = runtime();
    const std::int32_t n = videosLeft();
    ShowCount(n);
    if (n <= 0) rt.log().write("");
    rt.log().write(rt.prefs().getString(kTimerKey));
}

void MobAdsInitialize::ShowRewardedVideo() {
    std::int32_t n = videosLeft();
    if (n < 1) return;
    // With five left the preferred slot is 3 + 5 - 1 = 7, with one left it is 3. The count drops
    // when the video is shown, not when its reward is earned, and stays as it was when no slot is
    // loaded.
    if (show(Reward::TimeSkip, kFirstTimeSkipSlot + static_cast<std::size_t>(n) - 1)) n -= 1;
    ShowCount(n);
    runtime().prefs().setInt(kCountKey, n);
}

Routine MobAdsInitialize::GameAdd() {
    pauseHold_.hold(runtime());
    co_await waitReal(kVideoSeconds);
    pauseHold_.release();
}

}  // namespace tenfold
