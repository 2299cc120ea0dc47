/*
 * Sells two timed boosts and works out whether they run. The purchase moments in the preferences
 * are the lasting state; the flags and timer images are derived from them at each check. Buying
 * takes the gold, overwrites the moment and runs the same check, so both paths share one rule.
 * Without a network time neither does anything.
 */
#include "rewards/Bonuses.h"

#include <algorithm>

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/GameSignals.h"
#include "core/NetworkClockReader.h"
#include "core/SaveRequest.h"
#include "platform/PrefStore.h"
#include "platform/SceneObject.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

void Bonuses::onStarted() {
    // An instance that does not become the singleton schedules no checks.
    if (!registerSingleton<Bonuses>()) return;
    scheduleRepeating("CheckBonuses", 1.0, 3.0, [this] { CheckBonuses(); });
}

bool Bonuses::IsActive(DateTime bought, DateTime now) {
    const TimeSpan elapsed = now - bought;
    // A purchase moment later than `now` gives a negative elapsed time and counts as inactive.
    return elapsed >= TimeSpan() && elapsed < TimeSpan::seconds(kBoostSeconds);
}

TimeSpan Bonuses::TimeLeft(DateTime bought, DateTime now) {
    if (!IsActive(bought, now)) return TimeSpan();
    return TimeSpan::fromMicros(TimeSpan::seconds(kBoostSeconds).micros() - (now - bought).micros());
}

float Bonuses::Fill(DateTime bought, DateTime now) {
    // 240 is kBoostSeconds in minutes (14400 / 60), so the two must change together. After 60
    // minutes the fill is 180 / 240 = 0.75.
    const double minutes = (now - bought).totalSeconds() / 60.0;
    return static_cast<float>(std::clamp((240.0 - minutes) / 240.0, 0.0, 1.0));
}

std::optional<DateTime> Bonuses::boughtAt(const char* key) const {
    const PrefStore& prefs = runtime().prefs();
    if (!prefs.hasKey(key)) return std::nullopt;
    return DateTime::parseStoredText(prefs.getString(key));
}

// Before the network clock's first reply nothing is stored or changed: the boosts keep their flags.
void Bonuses::CheckBonuses() {
    const auto now = networkMoment(runtime());
    if (!now) return;
    PrefStore& prefs = runtime().prefs();
    const DateTime expired = *now - TimeSpan::seconds(kBoostSeconds);
    // A missing or unreadable moment is replaced by one exactly four hours old, which IsActive
    // already treats as over.
    for (const char* key : {kMoneyKey, kDpsKey})
        if (!boughtAt(key)) prefs.setString(key, expired.toStoredText());

    const DateTime money = boughtAt(kMoneyKey).value_or(expired);
    const DateTime dps = boughtAt(kDpsKey).value_or(expired);
    moneyBonus = IsActive(money, *now);
    const bool wasDps = dpsBonus;
    dpsBonus = IsActive(dps, *now);
    // The timers on the fight screen stand there while their boost runs.
    auto show = [&](Image* img, DateTime bought, bool active) {
        if (!img) return;
        img->fillAmount = active ? Fill(bought, *now) : 0.0f;
        img->object().setActive(active);
    };
    show(_imgMoneyBonus.get(), money, moneyBonus);
    show(_imgDpsBonus.get(), dps, dpsBonus);
    // Emitted last, so listeners find both flags and both images up to date; buying again while
    // the boost runs emits nothing.
    if (dpsBonus != wasDps) dpsBonusChanged.emit();
}

void Bonuses::buy(const char* key) {
    const auto now = networkMoment(runtime());
    if (!now) return;  // a purchase could not be placed on the clock
    GameInfo& game = gameContext(runtime()).get<GameInfo>();
    if (static_cast<BigNum>(game.money.gold) < BigNum(kPrice)) return;
    Money m = game.money;
    m.add(&Money::gold, BigNum(-kPrice));
    game.money = m;
    // The moment is replaced, not extended: buying with one hour left gives four hours, not five.
    runtime().prefs().setString(key, now->toStoredText());
    CheckBonuses();
    requestSave(runtime());
}

void Bonuses::BuyMoneyBonus() {
    buy(kMoneyKey);
}

void Bonuses::BuyDpsBonus() {
    buy(kDpsKey);
}

}  // namespace tenfold
