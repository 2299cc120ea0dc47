// One game process for tests: a Runtime holding the process-wide components as the main scene
// builds them (roster, artifacts and achievements from the authored content), the save beside
// GameInfo and a fight without widgets. No frame has run when it is built, so the save has not
// started yet: a test either calls the rules directly or runs frames to go through the start-up.
//
//   testsupport::GameWorld game;                        // an empty store in memory
//   game.hero(1).lvlNow = 10;
//   game.save->SaveGame();
//   auto later = game.reopen(TimeSpan::seconds(300));   // the next start, 300 s later
#pragma once

#include <memory>
#include <optional>

#include "combat/Attack.h"
#include "combat/Damage.h"
#include "combat/Drop.h"
#include "core/GameContent.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "persistence/Save.h"
#include "platform/Runtime.h"
#include "rewards/Bonuses.h"
#include "rewards/Sales.h"
#include "rewards/VipSystem.h"
#include "scenes/GameModules.h"
#include "scenes/HeadlessGame.h"

namespace tenfold::testsupport {

// The authored content of the repository, loaded once per test binary.
inline const GameContent& authoredContent() {
    static const GameContent kContent = loadGameContent(TENFOLD_SOURCE_DIR "/content");
    return kContent;
}

inline DateTime defaultLocalStart() {
    return DateTime::fromCivilOrZero(2026, 1, 1, 12);
}

struct GameSetup {
    std::unique_ptr<PrefStore> store;  // default: a fresh store in memory
    std::unique_ptr<Random> random;    // default: seeded with `seed`
    std::unique_ptr<HttpClient> http;  // default: a FakeHttpClient with no answers
    std::string gameTimeUrl;           // the save's start-up time request; empty asks nothing
    std::uint32_t seed = 20261223u;
    DateTime localStart = defaultLocalStart();  // the manual device clock's first moment
    bool showFight = false;  // the fight's object active: its enemy stands and its ticks run with frames
    bool withSave = true;    // without it nothing loads at start and nothing is saved
    const GameContent* content = nullptr;  // default: the authored content
    // The save stands as after this run's load, so a test may save state it set itself; false
    // leaves it as a fresh start has it, saving nothing before its load.
    bool storeLoaded = true;
};

class GameWorld {
public:
    explicit GameWorld(GameSetup setup = {}) : rt(runtimeOptions(setup)) {
        if (auto* manual = rt.manualDeviceClock()) manual->set(setup.localStart);
        HeadlessGame world(
            rt, setup.content ? *setup.content : authoredContent(),
            {.parts = {.networkTime = false, .save = setup.withSave}, .storeLoaded = setup.storeLoaded});
        const GameContext ctx(rt);
        info = &ctx.get<GameInfo>();
        damage = &ctx.get<Damage>();
        drop = &ctx.get<Drop>();
        progress = &ctx.get<ProgressInfo>();
        quests = &ctx.get<QuestsLog>();
        vip = &ctx.get<VipSystem>();
        bonuses = &ctx.get<Bonuses>();
        sales = &ctx.get<Sales>();
        save = ctx.find<Save>();
        if (save) save->gameTimeUrl = setup.gameTimeUrl;
        attack = world.attack;
        world.show(setup.showFight);
    }

    // The next start of the game: a new process on a copy of this store, with the device clock
    // moved on by `away` (negative when the clock was set back). This game is quit first, as the
    // player closing it does (the save on quit runs).
    std::unique_ptr<GameWorld> reopen(TimeSpan away = {}, GameSetup setup = {}) {
        rt.sendQuit();
        auto copy = std::make_unique<MemoryPrefStore>();
        copy->copyFrom(rt.prefs());
        setup.store = std::move(copy);
        setup.localStart = rt.deviceClock().now() + away;
        return std::make_unique<GameWorld>(std::move(setup));
    }

    Hero& hero(std::size_t slot) { return info->Heroes.at(slot); }
    Artifact& artifact(std::size_t index) { return info->Artifacts.at(index); }
    FightCounters& fight() { return rt.statics<FightCounters>(); }
    DamageValues& damageValues() { return rt.statics<DamageValues>(); }
    PrefStore& store() { return rt.prefs(); }

    BigNum silver() const { return info->money.silver; }
    void setCurrency(SafeBigInt Money::*currency, const BigNum& amount) {
        Money m = info->money;
        m.*currency = amount;
        info->money = m;
    }
    // Moves the device clock (not the frame clock) by a span.
    void moveDeviceClock(TimeSpan by) {
        if (auto* manual = rt.manualDeviceClock()) manual->set(manual->now() + by);
    }
    // Every hero unhired and without base damage: tests hire exactly what they need.
    void clearRoster() {
        for (auto& h : info->Heroes) {
            h.lvlNow = 0;
            h.rarity = 0;
            h.startDamage = 0;
        }
    }
    // DPS exactly `dps`, without any hero (offline walks read only the value).
    void setDps(const BigNum& dps) { damageValues().DPS = dps; }

    Runtime rt;
    GameInfo* info = nullptr;
    Damage* damage = nullptr;
    Drop* drop = nullptr;
    ProgressInfo* progress = nullptr;
    QuestsLog* quests = nullptr;
    VipSystem* vip = nullptr;
    Bonuses* bonuses = nullptr;
    Sales* sales = nullptr;
    Save* save = nullptr;
    Attack* attack = nullptr;

private:
    static RuntimeOptions runtimeOptions(GameSetup& setup) {
        RuntimeOptions o;
        o.seed = setup.seed;
        o.prefs = std::move(setup.store);
        o.random = std::move(setup.random);
        o.http = std::move(setup.http);
        return o;
    }
};

}  // namespace tenfold::testsupport
