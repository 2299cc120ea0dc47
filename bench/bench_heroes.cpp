// The hero list of a late game (every silver hero hired, at level 1000): opening it, a press of
// the step selector, and a frame with the list open against a frame with it closed (the baseline).
#include <benchmark/benchmark.h>

#include "BenchReport.h"

#include <cstdio>
#include <string>

#include "core/GameInfo.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace {

using namespace tenfold;

std::unique_ptr<GameSession> openLateGame() {
    SessionOptions o;
    std::string error;
    auto session = GameSession::open(o, error);
    if (!session) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    Runtime& rt = session->runtime();
    rt.runFor(2.0);
    GameInfo* info = rt.instance<GameInfo>();
    for (auto& h : info->Heroes) {
        h.lvlNow = 1000;
        h.rarity = 3;  // cap 1500
    }
    info->MaxLvlUpdate();
    Money purse = info->money;
    purse.silver = pow(10, 400);
    info->money = purse;
    rt.prefs().setInt("SimpleHeroes", 40);
    return session;
}

void press(Runtime& rt, const char* path) {
    rt.find(path)->getComponent<Button>()->press();
}

void BM_OpenHeroList(benchmark::State& state) {
    auto session = openLateGame();
    Runtime& rt = session->runtime();
    for (auto _ : state) {
        press(rt, "Canvas/Tabs/Heroes");  // opens: 35 rows shown, each priced and counted
        state.PauseTiming();
        press(rt, "Canvas/Tabs/Heroes");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHeroList)->Unit(benchmark::kMillisecond);

void BM_StepSelector(benchmark::State& state) {
    auto session = openLateGame();
    Runtime& rt = session->runtime();
    press(rt, "Canvas/Tabs/Heroes");
    for (auto _ : state) press(rt, "Canvas/Panels/Heroes/Step");  // the four steps in turn
}
BENCHMARK(BM_StepSelector)->Unit(benchmark::kMillisecond);

void frames(benchmark::State& state, bool listOpen) {
    auto session = openLateGame();
    Runtime& rt = session->runtime();
    if (listOpen) press(rt, "Canvas/Tabs/Heroes");
    for (auto _ : state) rt.frame(1.0 / 60.0);
}
void BM_FrameListOpen(benchmark::State& state) {
    frames(state, true);
}
void BM_FrameListClosed(benchmark::State& state) {
    frames(state, false);
}
BENCHMARK(BM_FrameListOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameListClosed)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double open = reporter.realTime("BM_OpenHeroList");
    const double step = reporter.realTime("BM_StepSelector");
    const double withList = reporter.realTime("BM_FrameListOpen");
    const double without = reporter.realTime("BM_FrameListClosed");
    if (open > 0 && without > 0)
        bench::printRow({"opening the hero list, 35 heroes at level 1000", bench::formatValue(open, "ms"),
                         bench::formatValue(without / 1000, "ms") + " a frame with it closed",
                         bench::formatRatio(open / (without / 1000)), "< 16 ms", open < 16});
    if (step > 0 && without > 0)
        bench::printRow({"a press of the hero list's step selector", bench::formatValue(step, "ms"),
                         bench::formatValue(without / 1000, "ms") + " a frame with it closed",
                         bench::formatRatio(step / (without / 1000)), "< 16 ms", step < 16});
    // The open list's objects are walked every frame like any on screen: what they add must stay a
    // sliver of a 60 fps frame's 16.7 ms.
    if (withList > 0 && without > 0)
        bench::printRow({"a frame with the hero list open, what the list adds",
                         bench::formatValue(withList - without, "us"),
                         bench::formatValue(without, "us") + " a frame with it closed",
                         bench::formatRatio(withList / without), "< 167 us added (1 % of a 60 fps frame)",
                         withList - without < 167});
    benchmark::Shutdown();
    return 0;
}
