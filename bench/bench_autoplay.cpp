// The autoplayer's day: 24 simulated hours of the active policy on a profile's SQLite store, on one
// core (scripts/bench pins it), with its wall time and the process's peak memory. Beside it, the
// same day of frames and five taps a second with no chores (the driver's `fight`), so the ratio
// tells what the bot's looking and pressing cost over the game itself; and a week of the same
// player, which should cost about seven days.
//
// Run: ./build/release/bench/bench_autoplay   (the profile lives in a fresh folder under $TMPDIR or
// /tmp, removed at the end). About two minutes, most of it the week.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchReport.h"
#include "autoplay/Autoplayer.h"
#include "core/FightCounters.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace {

using namespace tenfold;
namespace fs = std::filesystem;

constexpr double kHours = 24;
constexpr double kWallTarget = 120;   // seconds
constexpr double kMemoryTarget = 64;  // MiB

std::unique_ptr<GameSession> open(const fs::path& profile) {
    SessionOptions o;
    o.profileDir = profile.string();
    std::string error;
    auto session = GameSession::open(o, error);
    if (!session) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    session->setNetworkTime(session->runtime().deviceClock().now());
    return session;
}

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A run of the active autoplayer of the given simulated hours on a fresh profile; its wall seconds.
double autoplayRun(const fs::path& profile, double hours, int& bestLevel) {
    auto session = open(profile);
    autoplay::Autoplayer player(*session, *autoplay::Policy::named("active"));
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!player.run(hours, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    session->quit();
    bestLevel = session->runtime().statics<FightCounters>().lvlMax;
    return secondsSince(start);
}

}  // namespace

int main() {
    const fs::path folder = bench::makeTempFolder();
    double autoplayWall = 0, frameWall = 0, openedMiB = 0, peak = 0;
    int bestLevel = 0;
    {
        auto session = open(folder / "autoplay");
        openedMiB = peakMiB();
        autoplay::Autoplayer player(*session, *autoplay::Policy::named("active"));
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        if (!player.run(kHours, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        session->quit();
        autoplayWall = secondsSince(start);
        peak = peakMiB();
        bestLevel = session->runtime().statics<FightCounters>().lvlMax;
    }
    {
        auto session = open(folder / "frames");
        Runtime& rt = session->runtime();
        Button* tapArea = rt.find("Canvas/Fight/TapArea")->getComponent<Button>();
        const auto start = std::chrono::steady_clock::now();
        const auto frames = static_cast<long>(kHours * 3600 * 60);
        for (long f = 0; f < frames; ++f) {
            if (f % 12 == 0) tapArea->press();
            rt.frame(1.0 / 60);
        }
        session->quit();
        frameWall = secondsSince(start);
    }
    // A week beside the day: a game further on must not cost more per simulated day.
    int weekLevel = 0;
    const double weekWall = autoplayRun(folder / "week", 7 * kHours, weekLevel);
    std::printf("active autoplay, a week: %.1f s of wall time, best level %d\n", weekWall, weekLevel);
    std::printf(
        "active autoplay, %g simulated hours: %.1f s of wall time, best level %d; the frames alone %.1f s\n",
        kHours, autoplayWall, bestLevel, frameWall);
    std::printf("peak memory %.1f MiB (%.1f MiB once the game had opened)\n", peak, openedMiB);
    bench::printRow({"autoplay, active policy, 24 simulated hours, SQLite profile",
                     bench::formatValue(autoplayWall, "s"),
                     bench::formatValue(frameWall, "s") + " of frames alone",
                     bench::formatRatio(autoplayWall / frameWall), "<= 120 s", autoplayWall <= kWallTarget});
    bench::printRow({"autoplay, active policy, 7 simulated days, SQLite profile",
                     bench::formatValue(weekWall, "s"), bench::formatValue(autoplayWall, "s") + " for 1 day",
                     bench::formatRatio(weekWall / autoplayWall), "<= 7.50x",
                     weekWall / autoplayWall <= 7.5});
    bench::printRow({"autoplay, peak memory of the process", bench::formatValue(peak, "MiB"),
                     bench::formatValue(openedMiB, "MiB") + " once opened",
                     bench::formatRatio(peak / openedMiB), "<= 64 MiB", peak <= kMemoryTarget});
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
