// Two costs of the persistence at start and during play:
//
// 1. A full day of offline progress (Save::Calculate with 86400 s away) from levels 100, 1000 and
//    3000 with a team strong enough to clear every enemy in a second (8640 levels in the day), next
//    to the same walk written directly on GMP's mpz_class with the same formulas (enemy model, kill
//    time, one kill's silver with neutral multipliers, the entity check from level 105).
// 2. One save of the whole catalogue followed by the store commit on the SQLite store, next to
//    the same rows written by hand through SQLite in one transaction with prepared statements.
//
// Run: ./build/release/bench/bench_offline   (the store files live in a fresh folder under $TMPDIR
// or /tmp, removed at the end). Prints the ratios after the table.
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
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "combat/Damage.h"
#include "combat/Drop.h"
#include "core/FightCounters.h"
#include "core/GameContent.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "persistence/Save.h"
#include "platform/Runtime.h"
#include "platform/SqlitePrefStore.h"
#include "rewards/VipSystem.h"

namespace {

namespace fs = std::filesystem;
using namespace tenfold;

constexpr std::int32_t kDay = 86400;
constexpr int kLevels[] = {100, 1000, 3000};
constexpr const char* kSaveName = "SaveGameAndCommit";
constexpr const char* kRawSaveName = "RawTransactionOfTheSameRows";

std::string walkName(int level) {
    return "OfflineDay/" + std::to_string(level);
}
std::string rawWalkName(int level) {
    return "RawGmpDay/" + std::to_string(level);
}

// DPS that clears the boss of level 12000 within a second, so every kill of the day costs 1 s.
mpz_class strongDps() {
    mpz_class d;
    mpz_ui_pow_ui(d.get_mpz_t(), 10, 2600);
    return d;
}

// ---------------------------------------------------------------------------------------------
// The game's side

// The game's process-wide components on the authored content (nothing hired or owned, so every
// silver multiplier is neutral), on the given store.
class Game {
public:
    Game(const GameContent& content, std::unique_ptr<PrefStore> store) : rt(options(std::move(store))) {
        // A game under way: this run has loaded its store, so it saves.
        HeadlessGame world(rt, content, {.withFight = false});
        info = world.managers.info;
        progress = world.managers.progress;
        vip = world.managers.vip;
        save = world.managers.save;
        world.show();
    }

    void placeForADay(int level) {
        rt.statics<FightCounters>() = {level, level, 1};
        rt.statics<DamageValues>().DPS = BigNum(strongDps());
        save->timeInSeconds = kDay;
        Money m = info->money;
        m.silver = 10;
        info->money = m;
        rt.prefs().deleteKey("isEntitiesDrop");
        rt.prefs().deleteKey("isEntitiesDropBoss");
    }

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

    Runtime rt;
    GameInfo* info = nullptr;
    ProgressInfo* progress = nullptr;
    VipSystem* vip = nullptr;
    Save* save = nullptr;

private:
    static RuntimeOptions options(std::unique_ptr<PrefStore> store) {
        RuntimeOptions o;
        o.prefs = std::move(store);
        return o;
    }
};

// ---------------------------------------------------------------------------------------------
// The baseline: the same walk on mpz_class

struct WalkResult {
    std::int32_t level = 0, mob = 0, kills = 0;
    mpz_class silver;
};

class RawWalk {
public:
    WalkResult run(std::int32_t level, std::int32_t mob, const mpz_class& dps, std::int64_t budget) {
        markerNormal_ = markerBoss_ = 104;
        mpz_class hpPow, hpFraction, hpMob, bossHp, t, s;
        const unsigned long n = static_cast<unsigned long>(level - 1);
        mpz_ui_pow_ui(hpPow.get_mpz_t(), 160, n);
        mpz_ui_pow_ui(hpFraction.get_mpz_t(), 10, 2 * n);
        mpz_tdiv_q(hpMob.get_mpz_t(), hpPow.get_mpz_t(), hpFraction.get_mpz_t());
        hpMob += 10 * static_cast<long>(n);
        const mpz_class reach = dps * 30;
        WalkResult r;
        std::int64_t used = 0;
        while (used <= budget) {
            for (std::int32_t i = mob; i <= 10; ++i) {
                if (i == 10) {
                    bossHp = hpMob * 10;
                    if (reach >= bossHp) {
                        if (level >= 105) entities(level, mob);
                        level += 1;
                        addSilver(bossHp, r.silver, s);
                        used += killTime(bossHp, dps, t);
                        r.kills += 1;
                        hpPow *= 160;
                        mpz_ui_pow_ui(hpFraction.get_mpz_t(), 10, 2 * static_cast<unsigned long>(level - 1));
                        mpz_tdiv_q(hpMob.get_mpz_t(), hpPow.get_mpz_t(), hpFraction.get_mpz_t());
                        hpMob += 10 * static_cast<long>(level - 1);
                    } else {
                        used += 30;
                    }
                    mob = 1;
                } else {
                    used += killTime(hpMob, dps, t);
                    if (level >= 105) entities(level, mob);
                    mob += 1;
                    r.kills += 1;
                    addSilver(hpMob, r.silver, s);
                }
                if (used > budget) break;
            }
        }
        r.level = level;
        r.mob = mob;
        return r;
    }

private:
    static std::int64_t killTime(const mpz_class& hp, const mpz_class& dps, mpz_class& t) {
        mpz_tdiv_q(t.get_mpz_t(), hp.get_mpz_t(), dps.get_mpz_t());
        const std::int64_t s = mpz_fits_slong_p(t.get_mpz_t()) ? mpz_get_si(t.get_mpz_t()) : INT64_MAX / 2;
        return s < 1 ? 1 : s;
    }
    // One kill's silver with every multiplier neutral: HP / 15, at least 3.
    static void addSilver(const mpz_class& hp, mpz_class& silver, mpz_class& s) {
        mpz_tdiv_q_ui(s.get_mpz_t(), hp.get_mpz_t(), 15);
        if (s < 3) s = 3;
        silver += s;
    }
    void entities(std::int32_t level, std::int32_t mob) {
        std::int32_t* marker = mob == 5 ? &markerNormal_ : mob == 10 ? &markerBoss_ : nullptr;
        if (!marker || engine_() % 3 != 0 || *marker >= level) return;
        *marker = level;
        entitiesDropped_ += (level - 80) / 25;
    }
    std::mt19937 engine_{20261223u};
    std::int32_t markerNormal_ = 104, markerBoss_ = 104;
    std::int64_t entitiesDropped_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The store baseline: the rows of one save through hand-written SQLite

using Row = bench::RawRow;

// The rows one save writes in each of the two versions, as the store receives them.
std::vector<Row> saveRows(const GameContent& content) {
    std::vector<Row> rows;
    std::map<std::string, std::size_t> index;
    for (int version = 0; version < 2; ++version) {
        Game g(content, std::make_unique<MemoryPrefStore>());
        g.setProgress(version);
        g.save->SaveGame();
        for (const auto& [key, value] : g.rt.prefs().entries()) {
            auto [it, fresh] = index.try_emplace(key, rows.size());
            if (fresh) rows.push_back({key, {value, value}});
            rows[it->second].value[version] = value;
        }
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Benchmarks

void offlineDay(benchmark::State& state, const GameContent& content, int level) {
    Game g(content, std::make_unique<MemoryPrefStore>());
    for (auto _ : state) {
        state.PauseTiming();
        g.placeForADay(level);
        state.ResumeTiming();
        g.save->Calculate();
        benchmark::DoNotOptimize(g.save->offline.kills);
    }
    state.SetItemsProcessed(state.iterations() * g.save->offline.kills);
}

void rawDay(benchmark::State& state, int level) {
    RawWalk walk;
    const mpz_class dps = strongDps();
    WalkResult r;
    for (auto _ : state) {
        r = walk.run(level, 1, dps, kDay);
        benchmark::DoNotOptimize(r.kills);
    }
    state.SetItemsProcessed(state.iterations() * r.kills);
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

void rawSave(benchmark::State& state, const std::vector<Row>& rows, const fs::path& folder) {
    bench::RawSqliteWriter writer(bench::freshFile(folder, kRawSaveName));
    int version = 0;
    for (auto _ : state) {
        writer.write(rows, version);
        version ^= 1;
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}

// The walk on mpz_class must give what the game gives, or the comparison means nothing.
bool sameWalk(const GameContent& content, int level) {
    Game g(content, std::make_unique<MemoryPrefStore>());
    g.placeForADay(level);
    g.save->Calculate();
    const FightCounters& f = g.rt.statics<FightCounters>();
    RawWalk walk;
    const WalkResult r = walk.run(level, 1, strongDps(), kDay);
    const bool same = r.level == f.lvl && r.mob == f.lvlMob && r.kills == g.save->offline.kills &&
                      BigNum(r.silver) == g.save->offline.silver;
    if (!same)
        std::fprintf(stderr,
                     "level %d: the game walks to %d/%d with %d kills, the baseline to %d/%d with %d\n",
                     level, f.lvl, f.lvlMob, g.save->offline.kills, r.level, r.mob, r.kills);
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const GameContent content = GameContent::load(TENFOLD_CONTENT_DIR);
    for (int level : kLevels)
        if (!sameWalk(content, level)) return 1;
    const fs::path folder = bench::makeTempFolder();
    const std::vector<Row> rows = saveRows(content);

    for (int level : kLevels) {
        benchmark::RegisterBenchmark(walkName(level).c_str(), [&content, level](benchmark::State& s) {
            offlineDay(s, content, level);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(rawWalkName(level).c_str(), [level](benchmark::State& s) {
            rawDay(s, level);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(kSaveName, [&](benchmark::State& s) {
        saveAndCommit(s, content, folder);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kRawSaveName, [&](benchmark::State& s) {
        rawSave(s, rows, folder);
    })->Unit(benchmark::kMicrosecond);

    std::printf("files in %s\n", folder.c_str());
    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (int level : kLevels) {
        const double game = reporter.realTime(walkName(level));
        const double raw = reporter.realTime(rawWalkName(level));
        if (game > 0 && raw > 0)
            std::printf("a day offline from level %d: Save.Calculate/raw GMP = %.2f (target <= 1.30)\n",
                        level, game / raw);
    }
    const double save = reporter.realTime(kSaveName);
    const double rawSaveTime = reporter.realTime(kRawSaveName);
    if (save > 0 && rawSaveTime > 0)
        std::printf("save of %zu rows and its commit: SaveGame+commit/raw SQLite = %.2f (target <= 1.50)\n",
                    rows.size(), save / rawSaveTime);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
