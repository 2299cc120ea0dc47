/*
 * Fills the boss panels' labels from the stored level and attempt count each time a panel is
 * shown, working the figures out afresh with the boss rules. The countdown alone goes on by
 * itself: a repeating tick compares the network clock's reply with the last one, and either sets
 * the countdown again or takes a second off. The same tick puts the attempt counter back to 1 when
 * midnight goes by, so it changes stored state and not only text.
 */
#include "boss/BossPanels.h"

#include <fmt/format.h>

#include "boss/AttackDaylyBoss.h"
#include "boss/BossRules.h"
#include "boss/NeedRoom.h"
#include "core/ContentSlots.h"
#include "core/FightCounters.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/NetworkClockReader.h"
#include "core/NumberDisplay.h"
#include "core/SaveRequest.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

void BossTab::onShown() {
    if (needRoom) needRoom->OpenBossPanel();
}

void BossLevel::onShown() {
    if (levelText) levelText->text = std::to_string(boss::StoredLevel(runtime().prefs()));
}

void BossHp::onShown() {
    Refresh();
}

void BossHp::Refresh() {
    Label* label = object().getComponent<Label>();
    if (!label) return;
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    const std::uint64_t art3 =
        game.Artifacts.size() > kArtifactBossShrink ? game.Artifacts[kArtifactBossShrink].lvlNow : 0;
    // The stored level is the one the next attempt fights, whether or not the room was shown.
    const BigNum hp = boss::BossHP(boss::StoredLevel(runtime().prefs()), art3);
    const std::string text = ShownNumber(runtime(), hp);
    label->text = isDead ? "0 / " + text : text + " / " + text;
    label->inFull = PairInFull(isDead ? BigNum() : hp, hp, " / ");
}

// The gap is taken in 64 bits so that no pair of levels can overflow it. A best level of 20
// against boss level 13 gives 7, the first case.
const char* BossComplexity::ComplexityKey(std::int32_t bossLvl, std::int32_t lvlMax) {
    const std::int64_t d = static_cast<std::int64_t>(lvlMax) - bossLvl;
    if (d >= 6) return "Title_ID_27";
    if (d == 0) return "Title_ID_28";
    if (d >= -10 && d <= -1) return "Title_ID_29";
    return "Title_ID_30";
}

void BossComplexity::onShown() {
    if (!complexityText) return;
    Runtime& rt = runtime();
    const char* key = ComplexityKey(boss::StoredLevel(rt.prefs()), rt.statics<FightCounters>().lvlMax);
    if (auto* localized = complexityText->object().getComponent<LocalizedText>())
        localized->Localize(std::string(key));
    else
        complexityText->text = LocalizationManager::GetTranslate(rt, key);
}

void BossPrice::onShown() {
    if (priceText) priceText->text = boss::BossPrice(boss::StoredKills(runtime().prefs())).toString();
}

void BossTimer::onShown() {
    UpdateText();
    scheduleRepeating("TimerBoss", 1.0, 1.0, [this] { TimerBoss(); });
}

void BossTimer::onHidden() {
    cancelScheduled("TimerBoss");
}

// The restart is the next midnight of the network clock, the moment the boss button's day test
// turns over. The countdown runs on by the second between the clock's replies and is set again
// from each new one; it never shows negative parts.
void BossTimer::UpdateText() {
    if (const auto now = networkMoment(runtime())) sync(*now);
    writeLabels();
}

// A reply of 22:30 puts restartTime at the coming 00:00 and timeBoss at 1 h 30 min.
void BossTimer::sync(DateTime now) {
    hasMoment_ = true;
    lastMoment_ = now;
    restartTime = now.date() + TimeSpan::seconds(86400);
    timeBoss = restartTime - now;
}

void BossTimer::writeLabels() {
    const TimeSpan left = timeBoss > TimeSpan() ? timeBoss : TimeSpan();
    auto put = [&](Label* l, int v) {
        if (l) l->text = hasMoment_ ? fmt::format("{:02d}", v) : "--";
    };
    put(timerHoursText, left.hours());
    put(timerMinText, left.minutes());
    put(timerSecText, left.secondsPart());
}

// Midnight passed: the day's price starts again, once for each restart.
void BossTimer::passMidnight() {
    // While the countdown stays at or below zero, each tick comes here again; resetFor_ lets only
    // the first one write. Before the stored game is loaded nothing is marked as done, so a later
    // tick can still do the reset.
    if (resetFor_ == restartTime || !storedGameLoaded(runtime())) return;
    resetFor_ = restartTime;
    runtime().prefs().setInt(boss::kKillsKey, 1);
}

void BossTimer::TimerBoss() {
    const auto now = networkMoment(runtime());
    if (!now) {
        writeLabels();
        return;
    }
    if (!hasMoment_ || *now != lastMoment_) {
        // This must come before sync(), which moves restartTime on: a reply from after midnight is
        // known by its next midnight being later than the one still held.
        if (hasMoment_ && now->date() + TimeSpan::seconds(86400) > restartTime) passMidnight();
        sync(*now);
    } else {
        timeBoss = TimeSpan::fromMicros(timeBoss.micros() - 1000000);
    }
    runtime().log().write("timeBoss: " + std::to_string(timeBoss.wholeSeconds()));
    if (timeBoss <= TimeSpan()) passMidnight();
    writeLabels();
}

}  // namespace tenfold
