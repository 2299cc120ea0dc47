#include "skills/SkillCooldown.h"

#include <algorithm>

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"

namespace tenfold {

// The minus sign is put in front after padding: 7 gives "07", -5 gives "-05" and 123 stays "123".
std::string twoDigits(int value) {
    const std::string digits = std::to_string(value < 0 ? -static_cast<long>(value) : value);
    return (value < 0 ? "-" : "") + std::string(digits.size() < 2 ? 1 : 0, '0') + digits;
}

void SkillCooldown::onShown() {
    auto& shown = runtime().statics<ShownSkills>().skills;
    if (std::find(shown.begin(), shown.end(), this) == shown.end()) shown.push_back(this);
    rereadTime();
}

void SkillCooldown::onHidden() {
    std::erase(runtime().statics<ShownSkills>().skills, this);
    timeRead_ = false;
}

void SkillCooldown::rereadTime() {
    // Both routines stop before a new read starts; a tick left running beside the new one would
    // take two seconds off per second.
    stopRoutine(check_);
    stopRoutine(tick_);
    timeRead_ = false;
    check_ = startRoutine(CheckTime());
}

Routine SkillCooldown::CheckTime() {
    co_await waitReal(0.5);
    Runtime& rt = runtime();
    PrefStore& store = rt.prefs();
    const std::string key = timeKey();
    const DateTime now = rt.deviceClock().now();
    const TimeSpan length = TimeSpan::seconds(_callDown);
    const auto stored = store.hasKey(key) ? DateTime::parseStoredText(store.getString(key)) : std::nullopt;
    if (stored) {
        castTime = *stored;
        callDown = castTime - now;
        // With a length of 600 s, a stored moment two hours ahead is cut to 600 s from now, while
        // one 200 s ahead is kept. A moment in the past gives a negative remainder, which counts
        // as ready.
        if (callDown > length) {
            // Written under a clock far ahead of this one: the cooldown runs its length from now.
            store.setString(key, (now + length).toStoredText());
            castTime = DateTime::parseStoredText(store.getString(key)).value_or(now + length);
            callDown = castTime - now;
        }
    } else {
        // The first showing on this device (or a moment that does not read): ready at once.
        store.setString(key, (now - length).toStoredText());
        castTime = now - length;
        callDown = TimeSpan();
    }
    timeRead_ = true;
    showLock();
    tick_ = startRoutine(CallDown());
}

Routine SkillCooldown::CallDown() {
    for (;;) {
        co_await waitReal(1.0);
        // Subtracts a fixed second instead of asking the device clock again, and carries on below
        // zero once the cooldown is over.
        callDown = TimeSpan::fromMicros(callDown.micros() - TimeSpan::seconds(1).micros());
        showCountdown();
    }
}

bool SkillCooldown::isUnlocked() const {
    const GameInfo& game = gameContext(runtime()).get<GameInfo>();
    // A slot beyond the hero list counts as locked.
    return unlockSlot_ < game.Heroes.size() && game.Heroes[unlockSlot_].lvlNow >= unlockLevel_;
}

bool SkillCooldown::mayCast() const {
    return timeRead_ && callDown.micros() <= 0 && isUnlocked();
}

void SkillCooldown::startCooldown() {
    Runtime& rt = runtime();
    const DateTime now = rt.deviceClock().now();
    const DateTime end = now + TimeSpan::seconds(_callDown);
    rt.prefs().setString(timeKey(), end.toStoredText());
    castTime = DateTime::parseStoredText(rt.prefs().getString(timeKey())).value_or(end);
    callDown = castTime - now;
    showCountdown();
}

void SkillCooldown::showCountdown() {
    const bool ready = callDown.micros() < 0;
    if (_timerTxt) {
        _timerTxt->text = twoDigits(callDown.minutes()) + ":" + twoDigits(callDown.secondsPart());
        _timerTxt->object().setActive(!ready);
    }
    if (_skillIconImg) _skillIconImg->color = ready ? _activeColor : _paciveColor;
    // With 150 s left of 600 the shade covers 0.25; a length of zero or less skips the division.
    if (shade)
        shade->fillAmount =
            ready || _callDown <= 0
                ? 0.0f
                : static_cast<float>(std::clamp(callDown.totalSeconds() / _callDown, 0.0, 1.0));
    // Comes last, since a locked skill must overwrite the tint, shade and label just set.
    showLock();
}

std::string SkillCooldown::unlockText() const {
    Runtime& rt = runtime();
    const GameInfo& game = gameContext(rt).get<GameInfo>();
    // The text follows the table, the language and the hero's name: a tick of a locked skill reads
    // it again only once one of them changed.
    const Localization& l = rt.statics<Localization>();
    const Hero* hero = unlockSlot_ < game.Heroes.size() ? &game.Heroes[unlockSlot_] : nullptr;
    UnlockText& kept = unlockText_;
    if (kept.known && kept.table == l.localization.get() && kept.language == l.SelectedLanguage &&
        kept.hero == (hero != nullptr) && (!hero || (kept.nameId == hero->nameId && kept.name == hero->name)))
        return kept.text;
    std::string name;
    if (hero) {
        name = hero->nameId.empty() ? hero->name : LocalizationManager::GetTranslate(rt, hero->nameId);
        name = name.substr(0, name.find(' '));  // "Arin the Brave" is "Arin" on a button
    }
    const std::string level =
        LocalizationManager::GetTranslateWith(rt, "Skill_Unlock", {std::to_string(unlockLevel_)});
    kept = {true,
            l.localization.get(),
            l.SelectedLanguage,
            hero != nullptr,
            hero ? hero->nameId : std::string(),
            hero ? hero->name : std::string(),
            name.empty() ? level : name + (unlockOnTwoLines() ? "\n" : " ") + level};
    return kept.text;
}

// Below its hero's level a skill is tinted passive whatever its cooldown, shows a padlock, looks
// refused and, in place of the countdown, names the hero and the level it waits for.
void SkillCooldown::showLock() {
    const bool unlocked = isUnlocked();
    if (lock) lock->setActive(!unlocked);
    if (!buttonLookedUp_) {
        button_ = object().getComponent<Button>();
        buttonLookedUp_ = true;
    }
    if (button_) button_->refused = !unlocked;
    if (unlocked) return;
    if (_skillIconImg) _skillIconImg->color = _paciveColor;
    if (shade) shade->fillAmount = 0;
    if (_timerTxt) {
        _timerTxt->text = unlockText();
        _timerTxt->object().setActive(true);
    }
}

}  // namespace tenfold
