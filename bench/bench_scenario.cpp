// One simulated hour of the main scene played through the driver's scenario runner: a tap burst
// and a wait, over and over, at 60 frames per second. Target: under 5 s of wall time on one core.
#include <benchmark/benchmark.h>

#include "BenchReport.h"

#include <cstdio>
#include <sstream>

#include "core/FightCounters.h"
#include "devtools/ScenarioRunner.h"
#include "scenes/GameSession.h"

namespace {

using namespace tenfold;

std::string hourOfPlay() {
    std::ostringstream s;
    s << R"({"wait": 2})"
      << "\n";
    s << R"({"set": {"heroes": [{"slot": 1, "lvlNow": 80}, {"slot": 2, "lvlNow": 80}, {"slot": 3, "lvlNow": 60}]}})"
      << "\n";
    // Each round: 10 taps (one a frame) and 10 s of waiting.
    const int rounds = static_cast<int>(3600.0 / (10.0 / 60.0 + 10.0));
    for (int i = 0; i < rounds; ++i)
        s << R"({"tap": 10})"
          << "\n"
          << R"({"wait": 10})"
          << "\n";
    s << R"({"state": true})"
      << "\n";
    return s.str();
}

void BM_OneSimulatedHour(benchmark::State& state) {
    const std::string script = hourOfPlay();
    int level = 0;
    for (auto _ : state) {
        SessionOptions o;
        std::string error;
        auto session = GameSession::open(o, error);
        if (!session) {
            state.SkipWithError(error.c_str());
            return;
        }
        devtools::ScenarioRunner runner(*session);
        std::string last;
        runner.output = [&](const std::string& line) { last = line; };
        std::istringstream in(script);
        if (!runner.runStream(in, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        level = session->runtime().statics<FightCounters>().lvl;
    }
    state.SetLabel("reached level " + std::to_string(level));
}
BENCHMARK(BM_OneSimulatedHour)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double seconds = reporter.realTime("BM_OneSimulatedHour");
    if (seconds >= 0)
        std::printf("one simulated hour of taps and waits: %.2f s of wall time (target < 5 s): %s\n", seconds,
                    seconds < 5 ? "met" : "NOT met");
    if (seconds >= 0)
        bench::printRow({"one simulated hour of taps and waits through the scenario runner",
                         bench::formatValue(seconds, "s"), "-", "-", "< 5 s", seconds < 5});
    benchmark::Shutdown();
    return 0;
}
