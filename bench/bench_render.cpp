// One rendered frame of the main scene on the software renderer, offscreen, at 540 x 960: the whole
// widget tree drawn, against a baseline frame of the same client that draws only the background.
#include <benchmark/benchmark.h>

#include "BenchReport.h"

#include <cstdio>
#include <map>
#include <string>

#include "Client.h"

namespace {

using tenfold::client::Client;
using tenfold::client::ClientOptions;

ClientOptions offscreenOptions() {
    ClientOptions o;
    o.offscreen = true;
    o.width = 540;
    o.height = 960;
    return o;
}

// A client with the fight standing (the game loads after a second, the enemy stands after that).
void standUp(Client& client) {
    for (int i = 0; i < 120; ++i) client.runtime().frame(1.0 / 60);
    client.render();
}

// Both runs share one client (its start-up is far slower than a frame): the full scene first, then
// the same client with everything but the background hidden.
void runFrames(benchmark::State& state, Client& client) {
    for (auto _ : state) {
        client.runtime().frame(1.0 / 60);
        client.render();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void hideAllButBackground(Client& client) {
    if (auto* canvas = client.runtime().find("Canvas"))
        for (auto& child : canvas->children())
            if (child->name() != "Background") child->setActive(false);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs)
            if (auto it = r.counters.find("fps"); it != r.counters.end())
                fps[r.benchmark_name()] = it->second.value;
    }
    std::map<std::string, double> fps;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Client client(offscreenOptions());
    standUp(client);
    benchmark::RegisterBenchmark("BM_MainSceneFrame",
                                 [&client](benchmark::State& s) { runFrames(s, client); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    // The hero list open over the fight, every silver hero revealed: 35 rows in the scrolled list.
    benchmark::RegisterBenchmark("BM_HeroListFrame",
                                 [&client](benchmark::State& s) {
                                     tenfold::Runtime& rt = client.runtime();
                                     rt.prefs().setInt("SimpleHeroes", 40);
                                     if (auto* tab = rt.find("Canvas/Tabs/Heroes"))
                                         tab->getComponent<tenfold::Button>()->press();
                                     runFrames(s, client);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("BM_BackgroundOnlyFrame",
                                 [&client](benchmark::State& s) {
                                     hideAllButBackground(client);
                                     runFrames(s, client);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double full = reporter.fps["BM_MainSceneFrame/min_time:2.000"];
    const double base = reporter.fps["BM_BackgroundOnlyFrame/min_time:2.000"];
    if (full > 0 && base > 0)
        std::printf(
            "main scene: %.0f fps, background only: %.0f fps, full frame costs %.2fx the baseline; "
            "target >= 120 fps: %s\n",
            full, base, base / full, full >= 120 ? "met" : "NOT met");
    if (full > 0 && base > 0)
        tenfold::bench::printRow({"a frame of the main scene on the software renderer at 540 x 960",
                                  tenfold::bench::formatValue(full, "fps"),
                                  tenfold::bench::formatValue(base, "fps") + " background alone",
                                  tenfold::bench::formatRatio(base / full) + " the cost", ">= 120 fps",
                                  full >= 120});
    if (const double list = reporter.fps["BM_HeroListFrame/min_time:2.000"]; list > 0)
        tenfold::bench::printRow({"a frame with the hero list open", tenfold::bench::formatValue(list, "fps"),
                                  tenfold::bench::formatValue(full, "fps") + " the main scene",
                                  tenfold::bench::formatRatio(full / list) + " the cost", ">= 120 fps",
                                  list >= 120});
    benchmark::Shutdown();
    return 0;
}
