// The damage recount with a full roster at high levels, and one frame of the main scene's fight,
// reported as simulated seconds per wall-clock second at 60 frames per second.
#include <benchmark/benchmark.h>

#include "BenchReport.h"

#include <chrono>
#include <cstdio>

#include "combat/Damage.h"
#include "core/FightCounters.h"
#include "core/GameInfo.h"
#include "devtools/GameState.h"
#include "scenes/GameSession.h"

namespace {

using namespace tenfold;

// Levels and rarities are written straight into the hero fields, after two simulated seconds of
// start-up, so figures derived from them need a recount by the caller. The returned session owns
// the runtime: pointers and references taken from it must not outlive it.
std::unique_ptr<GameSession> openStrongGame(int heroLevel, int rarity) {
    SessionOptions o;
    std::string error;
    auto session = GameSession::open(o, error);
    if (!session) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    session->runtime().runFor(2.0);
    GameInfo* info = session->runtime().instance<GameInfo>();
    for (auto& h : info->Heroes) {
        h.lvlNow = heroLevel;
        h.rarity = rarity;
    }
    return session;
}

void BM_RecountDPC_FullRosterHighLevels(benchmark::State& state) {
    auto session = openStrongGame(static_cast<int>(state.range(0)), 40);
    Damage* damage = session->runtime().instance<Damage>();
    for (auto _ : state) benchmark::DoNotOptimize(damage->RecountDPС());
    state.SetLabel("58 heroes at level " + std::to_string(state.range(0)) + ", rarity 40");
}
BENCHMARK(BM_RecountDPC_FullRosterHighLevels)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FightFrame60fps(benchmark::State& state) {
    // Heroes strong enough that enemies die every few frames: kills, drops and respawns included.
    auto session = openStrongGame(200, 5);
    Runtime& rt = session->runtime();
    // The heroes were changed behind the damage code's back, so one recount runs here, outside the
    // timed loop, before the first frame.
    RecountDPC(rt);
    std::int64_t frames = 0;
    // The fight carries on from one iteration to the next, so the level in the label depends on
    // how many iterations the library chose to run.
    for (auto _ : state) {
        rt.frame(1.0 / 60.0);
        ++frames;
    }
    // Sixty frames make one simulated second, and kIsRate divides by the measured time: 600 000
    // frames in 2 s give 10 000 / 2 = 5 000.
    state.counters["simulated_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    state.SetLabel("level " + std::to_string(rt.statics<FightCounters>().lvl) + " reached");
}
BENCHMARK(BM_FightFrame60fps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both strings must match the registered function and the counter key set above; without a
    // positive rate neither line is printed.
    const double rate = reporter.counter("BM_FightFrame60fps", "simulated_s_per_wall_s");
    if (rate > 0)
        std::printf("fight at 60 fps: %.0f simulated seconds per wall second (target >= 5000): %s\n", rate,
                    rate >= 5000 ? "met" : "NOT met");
    if (rate > 0)
        bench::printRow({"one frame of the fight at 60 fps, heroes at level 200",
                         bench::formatValue(rate, "s/s"), "-", "-", ">= 5 000 s/s", rate >= 5000});
    benchmark::Shutdown();
    return 0;
}
