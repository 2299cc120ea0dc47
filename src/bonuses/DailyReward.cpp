/*
 * Decides which daily rewards are due and pays them. A fixed table gives each reward its stored
 * key, its currency and amount, and the subscription it belongs to, if it has one. GetTime takes
 * one snapshot of the clock and the last claims, and IsDue, CheckReward and Claim judge by that
 * snapshot, so it has to be refreshed before they decide. While the panel is shown, two timers and
 * the store's signal keep the rows and the countdown current.
 */
#include "bonuses/DailyReward.h"

#include <fmt/format.h>

#include "bonuses/Grants.h"
#include "core/ContentSlots.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/SaveRequest.h"
#include "core/StoreRequests.h"
#include "persistence/NetworkClock.h"
#include "platform/PrefStore.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

constexpr std::int32_t kFirstPremiumHero = 52;

// A null product marks a reward of an owned item; the currency id is one that CurrencyField knows.
struct RewardRow {
    const char* key;
    const char* product;
    std::int32_t currencyId;
    long amount;
};

// The rows must stay in the order of the Reward enum, because row() uses the enum value as the
// index. A key changed here loses the claim dates stored under the old one.
constexpr std::array<RewardRow, DailyReward::kRewards> kRows = {{
    {"starRewardDate", nullptr, 5, 1000},
    {"dragon1RewardDate", nullptr, 0, 5},
    {"dragon2RewardDate", nullptr, 0, 10},
    {"dragon3RewardDate", nullptr, 0, 15},
    {"god1RewardDate", nullptr, 0, 25},
    {"god2RewardDate", nullptr, 0, 35},
    {"god3RewardDate", nullptr, 0, 50},
    {"goldenWeekRewardDate", "week_gold", 0, 50},
    {"etherWeekRewardDate", "week_ether", 4, 50},
    {"goldenMonthRewardDate", "month_gold", 0, 50},
    {"etherMonthRewardDate", "month_ether", 0, 100},  // gold, as the product has always given
}};

const RewardRow& row(DailyReward::Reward r) {
    return kRows[static_cast<std::size_t>(r)];
}

}  // namespace

const char* DailyReward::StoredKey(Reward r) {
    return row(r).key;
}

const char* DailyReward::Product(Reward r) {
    return row(r).product;
}

void DailyReward::onShown() {
    // Comes first because it fills now_, which the countdown compares with the clock to notice a
    // new day.
    CheckReward();
    TimerToReward();
    scheduleRepeating("CheckReward", 10.0, 10.0, [this] { CheckReward(); });
    scheduleRepeating("TimerToReward", 1.0, 1.0, [this] { TimerToReward(); });
    subscriptions_ =
        runtime().statics<StoreRequests>().subscriptionsChanged.connect([this] { CheckReward(); });
}

void DailyReward::onHidden() {
    cancelScheduled();
    subscriptions_.disconnect();
}

void DailyReward::GetTime() {
    now_ = runningNetworkNow(runtime());
    if (!now_) return;
    restartTime = now_->date();
    const PrefStore& prefs = runtime().prefs();
    for (int i = 0; i < kRewards; ++i) {
        const auto r = static_cast<Reward>(i);
        const auto stored = prefs.hasKey(StoredKey(r))
                                ? DateTime::parseStoredText(prefs.getString(StoredKey(r)))
                                : std::nullopt;
        // A missing or unreadable date counts as two days ago, which lies on an earlier calendar
        // day at any hour, so the reward is due as soon as it is owned.
        dates[static_cast<std::size_t>(i)] = stored ? *stored : *now_ - TimeSpan::seconds(2 * 86400);
    }
    timeReward = (restartTime + TimeSpan::seconds(86400)) - *now_;
}

bool DailyReward::owns(Reward r) const {
    Runtime& rt = runtime();
    if (const char* product = Product(r)) return rt.statics<StoreRequests>().subscriptionActive(product);
    const GameInfo& game = gameContext(rt).get<GameInfo>();
    if (r == Star) return game.Artifacts.size() > kArtifactStar && game.Artifacts[kArtifactStar].lvlNow > 0;
    // The enum runs parallel to the roster slots: Dragon1 gives 52 and God3, five places further,
    // gives 57.
    const auto slot = static_cast<std::size_t>(kFirstPremiumHero + (r - Dragon1));
    return slot < game.Heroes.size() && game.Heroes[slot].isBoughtDonate;
}

bool DailyReward::IsDue(Reward r) const {
    if (!now_) return false;
    // Calendar days are compared, not 24 hours: a claim at 23:50 is due again at 00:05. A stored
    // date later than today is not due.
    return dates[static_cast<std::size_t>(r)].date() < now_->date() && owns(r);
}

void DailyReward::CheckReward() {
    GetTime();
    bool any = false;
    for (int i = 0; i < kRewards; ++i) {
        const bool due = IsDue(static_cast<Reward>(i));
        if (SceneObject* p = panels[static_cast<std::size_t>(i)]) p->setActive(due);
        any = any || due;
    }
    if (emptyText) emptyText->setActive(!any);
    if (getAllButton) getAllButton->setActive(any);
}

// The countdown to the next midnight, from the clock at every tick; "--" before its first reply.
void DailyReward::TimerToReward() {
    if (!countdownText) return;
    const auto now = runningNetworkNow(runtime());
    if (!now) {
        countdownText->text = "--:--:--";
        return;
    }
    // CheckReward takes a new snapshot with the new date, so this runs once for each change of day
    // and not at every tick.
    if (now_ && now->date() != now_->date()) CheckReward();  // midnight passed: the rows come back
    timeReward = (now->date() + TimeSpan::seconds(86400)) - *now;
    // The hours come from the whole span, so exactly at midnight the text reads 24:00:00 and not
    // 00:00:00.
    countdownText->text = fmt::format("{:02d}:{:02d}:{:02d}", timeReward.wholeSeconds() / 3600,
                                      timeReward.minutes(), timeReward.secondsPart());
}

// Takes a fresh snapshot first, since the row on screen may be up to ten seconds old. IsDue is
// false without a clock reply, so now_ holds a value further down.
bool DailyReward::Claim(Reward r) {
    GetTime();
    // Before the load the reward would land in a purse the load replaces, its day stamped.
    if (!IsDue(r) || !storedGameLoaded(runtime())) return false;
    Runtime& rt = runtime();
    const RewardRow& reward = row(r);
    GrantCurrency(rt, reward.currencyId, BigNum(reward.amount));
    if (SceneObject* p = panels[static_cast<std::size_t>(r)]) p->setActive(false);
    // Stamped before CheckReward, which reads the stored dates again and would otherwise show the
    // row as due once more.
    rt.prefs().setString(reward.key, now_->toStoredText());
    CheckReward();
    SaveNow(rt);
    return true;
}

// Each Claim tests its reward again and saves on its own, so rewards already paid stay paid if a
// later one is refused.
void DailyReward::GetAll() {
    GetTime();
    for (int i = 0; i < kRewards; ++i)
        if (IsDue(static_cast<Reward>(i))) Claim(static_cast<Reward>(i));
    CheckReward();
}

}  // namespace tenfold
