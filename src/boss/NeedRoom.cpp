#include "boss/NeedRoom.h"

#include "boss/AttackDaylyBoss.h"
#include "boss/BossRules.h"
#include "core/NetworkClockReader.h"
#include "core/SaveRequest.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

void NeedRoom::OpenBossPanel() {
    if (!attackDaylyBoss) return;
    AttackDaylyBoss& fight = *attackDaylyBoss;
    Runtime& rt = runtime();
    // Before the time service has answered, or before the stored game is loaded, there is no day
    // to compare: nothing is reset, and the flags the fight has decide what is shown.
    const auto now = networkMoment(rt);
    if (now && storedGameLoaded(rt)) {
        const DateTime today = now->date();
        DateTime last = *now - TimeSpan::seconds(2 * 86400);
        if (rt.prefs().hasKey(boss::kLastTryKey))
            if (const auto stored = DateTime::parseStoredText(rt.prefs().getString(boss::kLastTryKey)))
                last = *stored;
        rt.log().write("BossTryToKill: " + last.toStoredText());
        if (boss::IsNewDay(last, today)) {
            fight.isDead = false;
            fight.isNoTime = false;  // yesterday's time-out does not carry over
            if (!fight.isFighting) rt.prefs().setInt(boss::kKillsKey, 1);
        } else {
            fight.isDead = true;
        }
    }
    // An attempt left running goes on in the room.
    if (fight.isFighting || fight.isDead || fight.isNoTime) {
        if (_openBossPanel) _openBossPanel->setActive(false);
        OpenBossRoom();
    } else if (_openBossPanel) {
        _openBossPanel->setActive(true);
    }
}

bool NeedRoom::bossRoomShown() const {
    return _boss && _boss->activeSelf();
}

void NeedRoom::OpenBossRoom() {
    if (bossRoomShown() || switching_) return;
    switching_ = true;
    startRoutine(BossRoom());
}

void NeedRoom::OpenEnemyRoom() {
    startRoutine(EnemyRoom());
}

void NeedRoom::transition() {
    if (_transition)
        if (Animator* a = _transition->getComponent<Animator>()) a->setTrigger("MakeTransition");
}

Routine NeedRoom::BossRoom() {
    co_await waitReal(0.5);
    switching_ = false;
    if (_enemy) _enemy->setActive(false);
    if (_enemyStat) _enemyStat->setActive(false);
    transition();
    if (_boss) _boss->setActive(true);
    if (_bossStat) _bossStat->setActive(true);
}

// Showing the main room sets its fight up again by itself: a second set-up here would give a boss
// of the main fight two timers.
Routine NeedRoom::EnemyRoom() {
    co_await waitReal(0.5);
    if (_boss) _boss->setActive(false);
    if (_bossStat) _bossStat->setActive(false);
    transition();
    if (_enemy) _enemy->setActive(true);
    if (_enemyStat) _enemyStat->setActive(true);
}

}  // namespace tenfold
