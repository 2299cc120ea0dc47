// Two costs of the persistence at start and during play:
//
// 1. The fight walks without a screen (FightWalk): a day of offline progress and a four-hour time
//    skip from levels 1, 1000 and 10000, with a strong team (every kill in a second, about 8 600
//    levels climbed in a day) and with a team that stalls at a boss five levels on, each next to
//    the walk enemy by enemy (StepwiseFightWalk), the game's walk before, on the same game.
// 2. One save of the whole catalogue followed by the store commit on the SQLite store, next to
//    the same rows written by hand through SQLite in one transaction with prepared statements.
//
// Run: ./build/release/bench/bench_offline   (the store files live in a fresh folder under $TMPDIR
// or /tmp, removed at the end). Prints its rows of the scripts/bench table after the report.
#include <benchmark/benchmark.h>

#include <gmpxx.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>
#include "BenchReport.h"
#include "RawSqliteWriter.h"
#include "scenes/HeadlessGame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "combat/Attack.h"
#include "combat/Damage.h"
#include "combat/Drop.h"
#include "core/FightCounters.h"
#include "core/GameContent.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "persistence/EnemyHpLadder.h"
#include "persistence/FightWalk.h"
#include "persistence/Save.h"
#include "persistence/StepwiseFightWalk.h"
#include "platform/Runtime.h"
#include "platform/SqlitePrefStore.h"
#include "rewards/VipSystem.h"
#include "scenes/GameModules.h"

namespace {

namespace fs = std::filesystem;
using namespace tenfold;

constexpr const char* kSaveName = "SaveGameAndCommit";
constexpr const char* kRawSaveName = "RawTransactionOfTheSameRows";
constexpr const char* kAutosaveName = "AutosaveAndCommit";
constexpr const char* kRawAutosaveName = "RawTransactionOfTheAutosaveRows";

// A DPS of 10^digits.
BigNum tenTo(double digits) {
    return pow(BigNum(10), static_cast<unsigned long>(digits));
}

// The walks measured: which walk, from which level, with which team.
struct WalkCase {
    bool timeSkip;
    int level;
    bool stalls;

    std::string name() const {
        return std::string(timeSkip ? "TimeSkip" : "OfflineDay") + (stalls ? "Stalled/" : "Strong/") +
               std::to_string(level);
    }
    std::string words() const {
        return std::string(timeSkip ? "the time skip" : "a day offline") + " from level " +
               std::to_string(level) + (stalls ? ", stalled at a boss" : ", strong team");
    }
    double target() const { return stalls ? 100 : 10; }
    WalkRules rules() const {
        return timeSkip ? WalkRules::timeSkip(kBossSeconds) : WalkRules::offline(86400);
    }
    // Strong: the boss of 8 700 levels on dies within a second (10 x 1.6^n has 0.2041 n + 1 digits),
    // so every kill of the walk costs one second. Stalled: the boss five levels on needs 31 s.
    BigNum dps() const {
        if (!stalls) return tenTo(0.20412 * (level + 8700) + 3);
        const std::int32_t wall = level + 5;
        const BigNum boss =
            timeSkip ? Attack::EnemyBase(wall) * 100 : (Attack::EnemyBase(wall) + 9 * (wall - 1)) * 10;
        return boss / BigNum(31);
    }
};

const WalkCase kWalks[] = {
    {false, 1, false},    {false, 1000, false}, {false, 10000, false}, {false, 1, true},
    {false, 1000, true},  {false, 10000, true}, {true, 1, false},      {true, 1000, false},
    {true, 10000, false}, {true, 1, true},      {true, 1000, true},    {true, 10000, true},
};

// ---------------------------------------------------------------------------------------------
// The game's side

// The game's process-wide components on the authored content (nothing hired or owned, so every
// silver multiplier is neutral), on the given store.
class Game {
public:
    Game(const GameContent& content, std::unique_ptr<PrefStore> store) : rt(options(std::move(store))) {
        // A game under way: this run has loaded its store, so it saves.
        HeadlessGame world(rt, content, {.withFight = false});
        const GameContext ctx(rt);
        info = &ctx.get<GameInfo>();
        progress = &ctx.get<ProgressInfo>();
        vip = &ctx.get<VipSystem>();
        save = ctx.find<Save>();
        drop = &ctx.get<Drop>();
        world.show();
    }

    // One walk of a case from its start, on the game's own Drop; the entity markers start afresh.
    template <class Walk>
    WalkResult walk(const WalkCase& c) {
        rt.prefs().deleteKey("isEntitiesDrop");
        rt.prefs().deleteKey("isEntitiesDropBoss");
        BigNum hpPow, hpFraction, hpMob;
        Walk w(c.rules(), *drop, {c.level, c.level, 1}, dps_.at(c.name()), hpPow, hpFraction, hpMob);
        return w.run();
    }
    void prepare(const WalkCase& c) { dps_[c.name()] = c.dps(); }

    // A game well under way; `version` 0 and 1 differ in every value the save writes.
    void setProgress(int version) {
        const std::int32_t v = version;
        for (std::size_t i = 0; i < info->Heroes.size(); ++i) {
            Hero& h = info->Heroes[i];
            h.lvlNow = static_cast<std::int32_t>(100 + i) + v;
            h.rarity = static_cast<std::int32_t>(i % 20) + v;
            h.isDead = (i + static_cast<std::size_t>(v)) % 7 == 0;
            h.deadCallDown = h.isDead ? 3600 + v : v;
            h.isBoughtDonate = (i + static_cast<std::size_t>(v)) % 2 == 0;
            h.isBought = !h.isBoughtDonate;
            h.priceShardsHave = static_cast<std::int32_t>(i) + v;
        }
        for (auto& a : info->Artifacts) a.lvlNow = static_cast<std::uint64_t>(a.id + 3 + v);
        Money m = info->money;
        m.gold = BigNum(123456789 + v);
        m.ore = BigNum(4000 + v);
        m.silver = pow(BigNum(10), 300) + BigNum(v);
        m.entitie = BigNum(12 + v);
        m.ether = BigNum(99999 + v);
        m.entities = BigNum(250 + v);
        m.entitiesInactive = BigNum(31 + v);
        info->money = m;
        rt.statics<FightCounters>() = {1500 + v, 1600 + v, 3 + v};
        for (std::size_t i = 0; i < ProgressInfo::kCounterKeys.size(); ++i)
            progress->counter(i) = pow(BigNum(10), 20 + static_cast<unsigned long>(i)) + BigNum(v);
        for (auto& a : progress->Achievements) a.lvlNow = static_cast<std::uint64_t>(2 + v);
        vip->vipLvl = 4 + v;
        vip->etherConverted = BigNum(777777 + v);
        info->elevations = 9 + v;
        info->elevationsInfo = 5 + v;
        if (auto* clock = rt.manualDeviceClock())
            clock->set(DateTime::fromCivilOrZero(2026, 3, 1, 12) + TimeSpan::seconds(v));
    }

    // What five seconds of play change between two autosaves, on top of setProgress(0): the silver
    // taken, the enemy reached, the taps counted and the clock.
    void setAutosave(int version) {
        const std::int32_t v = version;
        Money m = info->money;
        m.silver = pow(BigNum(10), 300) + BigNum(1000 + v);
        info->money = m;
        rt.statics<FightCounters>().lvlMob = 3 + v;
        progress->counter(0) = pow(BigNum(10), 20) + BigNum(50 + v);
        if (auto* clock = rt.manualDeviceClock())
            clock->set(DateTime::fromCivilOrZero(2026, 3, 1, 12) + TimeSpan::seconds(5 + 5 * v));
    }

    Runtime rt;
    GameInfo* info = nullptr;
    ProgressInfo* progress = nullptr;
    VipSystem* vip = nullptr;
    Save* save = nullptr;
    Drop* drop = nullptr;

private:
    std::map<std::string, BigNum> dps_;
    static RuntimeOptions options(std::unique_ptr<PrefStore> store) {
        RuntimeOptions o;
        o.prefs = std::move(store);
        return o;
    }
};

// ---------------------------------------------------------------------------------------------
// The store baseline: the rows of one save through hand-written SQLite

using Row = bench::RawRow;

// The rows one save writes in each of the two versions, as the store receives them; with
// `autosave`, only the rows an autosave changes.
std::vector<Row> saveRows(const GameContent& content, bool autosave = false) {
    std::vector<Row> rows;
    std::map<std::string, std::size_t> index;
    for (int version = 0; version < 2; ++version) {
        Game g(content, std::make_unique<MemoryPrefStore>());
        g.setProgress(autosave ? 0 : version);
        if (autosave) g.setAutosave(version);
        g.save->SaveGame();
        for (const auto& [key, value] : g.rt.prefs().entries()) {
            auto [it, fresh] = index.try_emplace(key, rows.size());
            if (fresh) rows.push_back({key, {value, value}});
            rows[it->second].value[version] = value;
        }
    }
    if (autosave) std::erase_if(rows, [](const Row& r) { return r.value[0] == r.value[1]; });
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Benchmarks

template <class Walk>
void walkBenchmark(benchmark::State& state, Game& game, const WalkCase& c) {
    std::int32_t kills = 0;
    for (auto _ : state) {
        const WalkResult r = game.walk<Walk>(c);
        kills = r.kills;
        benchmark::DoNotOptimize(kills);
    }
    state.SetItemsProcessed(state.iterations() * kills);
}

// The floor under any walk of a strong team: per level climbed, the level's enemy HP from the
// ladder, the ordinary enemy's and the boss's kill times against the DPS and their silver added, and
// nothing else.
void floorBenchmark(benchmark::State& state, Game& game, const WalkCase& c) {
    const WalkResult r = game.walk<FightWalk>(c);
    const std::int32_t levels = std::max(1, r.lvl - c.level);
    const BigNum dps = c.dps();
    std::int64_t seconds = 0;
    for (auto _ : state) {
        EnemyHpLadder ladder(c.level);
        mpz_class hp, boss, silver;
        for (std::int32_t l = 0; l < levels; ++l) {
            ladder.walkEnemyHp(hp.get_mpz_t());
            mpz_mul_ui(boss.get_mpz_t(), hp.get_mpz_t(), 10);
            seconds += mpz_cmp(hp.get_mpz_t(), dps.mpz()) < 0 ? 9 : 18;
            seconds += mpz_cmp(boss.get_mpz_t(), dps.mpz()) < 0 ? 1 : 2;
            mpz_addmul_ui(silver.get_mpz_t(), hp.get_mpz_t(), 9);
            mpz_add(silver.get_mpz_t(), silver.get_mpz_t(), boss.get_mpz_t());
            ladder.next();
        }
        benchmark::DoNotOptimize(silver.get_mpz_t());
        benchmark::DoNotOptimize(seconds);
    }
    state.counters["levels"] = levels;
}

// The two walks must end alike, or the comparison means nothing.
bool sameWalk(Game& game, const WalkCase& c) {
    const WalkResult fast = game.walk<FightWalk>(c);
    const WalkResult step = game.walk<StepwiseFightWalk>(c);
    const bool same = fast.lvl == step.lvl && fast.mob == step.mob && fast.kills == step.kills &&
                      fast.seconds == step.seconds && fast.silver == step.silver;
    if (!same)
        std::fprintf(stderr,
                     "%s: FightWalk ends at %d/%d with %d kills, the walk enemy by enemy at %d/%d with %d\n",
                     c.words().c_str(), fast.lvl, fast.mob, fast.kills, step.lvl, step.mob, step.kills);
    return same;
}

void saveAndCommit(benchmark::State& state, const GameContent& content, const fs::path& folder) {
    std::string error;
    auto store = SqlitePrefStore::open(bench::freshFile(folder, kSaveName), error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    SqlitePrefStore* sqlite = store.get();
    Game g(content, std::move(store));
    int version = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.setProgress(version);
        state.ResumeTiming();
        g.save->SaveGame();
        if (!g.rt.prefs().commit()) state.SkipWithError(sqlite->lastError().c_str());
        version ^= 1;
    }
}

// A game well under way saved whole once, then the autosaves of play, every other one alike.
void autosaveAndCommit(benchmark::State& state, const GameContent& content, const fs::path& folder) {
    std::string error;
    auto store = SqlitePrefStore::open(bench::freshFile(folder, kAutosaveName), error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    SqlitePrefStore* sqlite = store.get();
    Game g(content, std::move(store));
    g.setProgress(0);
    g.save->SaveGame();
    g.rt.prefs().commit();
    int version = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.setAutosave(version);
        state.ResumeTiming();
        g.save->SaveGame();
        if (!g.rt.prefs().commit()) state.SkipWithError(sqlite->lastError().c_str());
        version ^= 1;
    }
}

void rawSave(benchmark::State& state, const std::vector<Row>& rows, const fs::path& folder,
             const char* name = kRawSaveName, const std::vector<Row>* before = nullptr) {
    bench::RawSqliteWriter writer(bench::freshFile(folder, name));
    if (before) writer.write(*before, 0);
    int version = 0;
    for (auto _ : state) {
        writer.write(rows, version);
        version ^= 1;
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const GameContent content = loadGameContent(TENFOLD_CONTENT_DIR);
    Game walkGame(content, std::make_unique<MemoryPrefStore>());
    for (const WalkCase& c : kWalks) {
        walkGame.prepare(c);
        if (!sameWalk(walkGame, c)) return 1;
    }
    const fs::path folder = bench::makeTempFolder();
    const std::vector<Row> rows = saveRows(content);
    const std::vector<Row> autosaveRows = saveRows(content, true);

    // Each walk right beside its baseline, so both see the same machine state.
    for (const WalkCase& c : kWalks) {
        benchmark::RegisterBenchmark(
            ("Walk/" + c.name()).c_str(),
            [&walkGame, c](benchmark::State& s) { walkBenchmark<FightWalk>(s, walkGame, c); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(
            ("Stepwise/" + c.name()).c_str(),
            [&walkGame, c](benchmark::State& s) { walkBenchmark<StepwiseFightWalk>(s, walkGame, c); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
        if (!c.stalls)
            benchmark::RegisterBenchmark(
                ("Floor/" + c.name()).c_str(),
                [&walkGame, c](benchmark::State& s) { floorBenchmark(s, walkGame, c); })
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.2)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark(kSaveName, [&](benchmark::State& s) { saveAndCommit(s, content, folder); })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(kRawSaveName, [&](benchmark::State& s) { rawSave(s, rows, folder); })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(kAutosaveName,
                                 [&](benchmark::State& s) { autosaveAndCommit(s, content, folder); })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(
        kRawAutosaveName,
        [&](benchmark::State& s) { rawSave(s, autosaveRows, folder, kRawAutosaveName, &rows); })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);

    std::printf("files in %s\n", folder.c_str());
    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const WalkCase& c : kWalks) {
        const double ours = reporter.realTime("Walk/" + c.name());
        const double before = reporter.realTime("Stepwise/" + c.name());
        if (ours <= 0 || before <= 0) continue;
        const double speedup = before / ours;
        char target[48];
        std::snprintf(target, sizeof target, ">= %.0fx faster", c.target());
        bench::printRow({c.words(), bench::formatValue(ours, "ms"),
                         bench::formatValue(before, "ms") + " enemy by enemy",
                         bench::formatRatio(speedup) + " faster", target, speedup >= c.target()});
        const double floor = reporter.realTime("Floor/" + c.name());
        if (floor > 0)
            bench::printRow({c.words() + ", against the per-level floor", bench::formatValue(ours, "ms"),
                             bench::formatValue(floor, "ms") + " ladder, kill and silver per level",
                             bench::formatRatio(ours / floor), "<= 2.50x", ours / floor <= 2.5});
    }
    const double save = reporter.realTime(kSaveName);
    const double rawSaveTime = reporter.realTime(kRawSaveName);
    if (save > 0 && rawSaveTime > 0)
        bench::printRow({"a save of all " + std::to_string(rows.size()) + " rows and its commit on SQLite",
                         bench::formatValue(save, "us"),
                         bench::formatValue(rawSaveTime, "us") + " raw SQLite",
                         bench::formatRatio(save / rawSaveTime), "<= 1.50x", save / rawSaveTime <= 1.5});
    const double autosave = reporter.realTime(kAutosaveName);
    const double rawAutosave = reporter.realTime(kRawAutosaveName);
    if (autosave > 0 && rawAutosave > 0)
        bench::printRow({"an autosave of play (" + std::to_string(autosaveRows.size()) + " of " +
                             std::to_string(rows.size()) + " rows changed) and its commit on SQLite",
                         bench::formatValue(autosave, "us"),
                         bench::formatValue(rawAutosave, "us") + " raw SQLite of the changed rows",
                         bench::formatRatio(autosave / rawAutosave), "<= 1.50x",
                         autosave / rawAutosave <= 1.5});
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
