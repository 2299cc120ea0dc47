// [SECTION] Store helpers  [SECTION] Save  [SECTION] Load  [SECTION] Lifecycle  [SECTION] Offline progress
#include "persistence/Save.h"

#include <algorithm>
#include <limits>

#include "combat/Attack.h"
#include "combat/Damage.h"
#include "combat/Drop.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/GameSignals.h"
#include "core/SaveCatalog.h"
#include "goals/ProgressInfo.h"
#include "persistence/FightWalk.h"
#include "persistence/PauseHold.h"
#include "persistence/Simulation.h"
#include "platform/Http.h"
#include "platform/Runtime.h"
#include "rewards/Sales.h"
#include "rewards/VipSystem.h"

namespace tenfold {

// ---------------------------------------------------------------------------------------------
// [SECTION] Store helpers
// ---------------------------------------------------------------------------------------------
namespace {

std::int32_t clampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Save
// ---------------------------------------------------------------------------------------------

bool Save::SaveGame() {
    if (!hasLoaded) return false;
    Runtime& rt = runtime();
    const Money& purse = gameContext(rt).get<GameInfo>().money;
    // A purse with nothing in it is not a game worth keeping: the store keeps what it had.
    if (!purse.anyHeld()) return false;
    writeWhole();
    return true;
}

bool Save::SaveWhole() {
    if (!hasLoaded) return false;
    writeWhole();
    return true;
}

void Save::writeWhole() {
    Runtime& rt = runtime();
    rt.statics<SaveCatalog>().save(rt.prefs(), rt.statics<GuardSettings>());
    // The frames stop committing while the store fails; each save tries again with everything it
    // holds (at most once a second, as several rules may save in one frame).
    if (rt.prefs().failing() && rt.clock().realTime() >= retryAt_) {
        retryAt_ = rt.clock().realTime() + 1.0;
        rt.commitStore();
    }
    gameContext(rt).get<Sales>().CheckSales();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Load
// ---------------------------------------------------------------------------------------------

void Save::LoadGame() {
    Runtime& rt = runtime();
    PrefStore& store = rt.prefs();

    // Seconds away on the device clock, kept whole in 64 bits for the cooldowns; the fight's budget
    // is the 32-bit value capped at one day below.
    std::int64_t away = 0;
    if (store.hasKey("ExitTime"))
        if (auto exit = DateTime::parseStoredText(store.getString("ExitTime")))
            away = (rt.deviceClock().now() - *exit).wholeSeconds();
    timeInSeconds = clampToInt32(away);

    rt.statics<SaveCatalog>().load(store, rt.statics<GuardSettings>(), LoadContext{away});
    hasLoaded = true;
    rt.statics<GameSignals>().gameLoaded.emit(away);

    if (timeInSeconds > kMaxOfflineSeconds) timeInSeconds = kMaxOfflineSeconds;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Lifecycle
// ---------------------------------------------------------------------------------------------

void Save::onCreated() {
    // The rules below the save ask for one through the signal (a kill by tap, a quest reward).
    saveRequests_ = runtime().statics<GameSignals>().saveRequested.connect([this](SaveRequest& request) {
        request.written = request.scope == SaveScope::Whole ? SaveWhole() : SaveGame();
    });
    statusAsks_ = runtime().statics<GameSignals>().saveStatusAsked.connect([this](SaveStatus& status) {
        status.present = true;
        status.loaded = hasLoaded;
    });
    startRoutine(GetOnlineTime());
}

void Save::onStarted() {
    runtime().screen().sleepTimeout = Screen::Sleep::NeverSleep;
    startRoutine(CountOffline());
    scheduleRepeating("SaveGame", 5.0, 5.0, [this] { SaveGame(); });
}

bool Save::pauseQuits() {
    return canPaused && runtime().statics<PauseHolds>().count == 0;
}

void Save::onPause(bool paused) {
    if (paused && pauseQuits()) runtime().app().quit();
}

void Save::onQuit() {
    SaveGame();
}

Routine Save::CountOffline() {
    co_await waitScaled(1.0);
    LoadGame();
    co_await waitScaled(0.5);
    // Tap damage too: the fight counted it 0.3 s after it was shown, before the heroes were loaded.
    RecountDPC(runtime());
    Calculate();
}

Routine Save::GetOnlineTime() {
    if (gameTimeUrl.empty()) co_return;
    Runtime& rt = runtime();
    const HttpResponse reply = co_await awaitHttp(rt.http().get(gameTimeUrl));
    if (!reply.ok) {
        rt.log().write("Ошибка: " + reply.error);
        co_return;
    }
    if (auto moment = DateTime::parseServiceText(reply.body)) networkDateTime = *moment;
}

Save* Save::beside(Runtime& rt) {
    GameInfo* game = gameContext(rt).find<GameInfo>();
    return game ? game->object().getComponent<Save>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Offline progress
// ---------------------------------------------------------------------------------------------

void Save::MobHPUpdate(std::int32_t lvlNow) {
    advanceEnemyModel(lvlNow, hpPow, hpFraction, hpMob);
}

void Save::Calculate() {
    Runtime& rt = runtime();
    FightCounters& fight = Attack::counters(rt);
    sanitizeFightCounters(fight);
    drop = &gameContext(rt).get<Drop>();
    const std::int64_t budget = timeInSeconds;
    const std::int32_t startLevel = fight.lvl;

    FightWalk walk(WalkRules::offline(budget), *drop, fight, Damage::values(rt).DPS, hpPow, hpFraction,
                   hpMob);
    const WalkResult result = walk.run();
    walk.grant(rt, attack.get(), result);
    SaveGame();

    offline.ready = true;
    offline.seconds = budget;
    offline.kills = result.kills;
    offline.levels = result.lvl - startLevel;
    offline.silver = result.silver;
    offline.stuckAtBoss = result.lostBossLevel;
    if (onOfflineReport) onOfflineReport(offline);
}

}  // namespace tenfold
