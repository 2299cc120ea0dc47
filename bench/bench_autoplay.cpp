// The autoplayer's day: 24 simulated hours of the active policy on a profile's SQLite store, on one
// core (scripts/bench pins it), with its wall time and the process's peak memory. Beside it, the
// same day of frames and five taps a second with no chores (the driver's `fight`), so the ratio
// tells what the bot's looking and pressing cost over the game itself; and a week of the same
// player, which should cost about seven days, with its last day's wall time beside its first (the
// active player keeps the game open, so every day has the same frames: the ratio is the cost of a
// late frame against an early one).
//
// Run: ./build/release/bench/bench_autoplay   (the profile lives in a fresh folder under $TMPDIR or
// /tmp, removed at the end). About two minutes, most of it the week.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "autoplay/Autoplayer.h"
#include "autoplay/Sample.h"
#include "core/FightCounters.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace {

using namespace tenfold;
namespace fs = std::filesystem;

constexpr double kHours = 24;
constexpr double kWallTarget = 3;       // seconds
constexpr double kMemoryTarget = 24;    // MiB
constexpr double kLateDayTarget = 1.5;  // the week's last day against its first
constexpr double kWeekTarget = 7.5;     // the week against the day alone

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

// A run of the active autoplayer of the given simulated hours on a fresh profile; its wall seconds,
// and the wall seconds of each simulated day in `days`.
double autoplayRun(const fs::path& profile, double hours, int& bestLevel, std::vector<double>& days) {
    auto session = open(profile);
    autoplay::Autoplayer player(*session, *autoplay::Policy::named("active"));
    const auto start = std::chrono::steady_clock::now();
    auto dayStart = start;
    player.onSample = [&](const autoplay::Sample& s) {
        if (s.hours + 1e-9 < kHours * static_cast<double>(days.size() + 1)) return;
        const auto now = std::chrono::steady_clock::now();
        days.push_back(std::chrono::duration<double>(now - dayStart).count());
        dayStart = now;
    };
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
    std::vector<double> days;
    const double weekWall = autoplayRun(folder / "week", 7 * kHours, weekLevel, days);
    std::printf("active autoplay, a week: %.1f s of wall time, best level %d; day by day:", weekWall,
                weekLevel);
    for (double d : days) std::printf(" %.2f", d);
    std::printf(" s\n");
    const double firstDay = days.empty() ? 0 : days.front(), lastDay = days.empty() ? 0 : days.back();
    std::printf(
        "active autoplay, %g simulated hours: %.1f s of wall time, best level %d; the frames alone %.1f s\n",
        kHours, autoplayWall, bestLevel, frameWall);
    std::printf("peak memory %.1f MiB (%.1f MiB once the game had opened)\n", peak, openedMiB);
    bench::printRow({"autoplay, active policy, 24 simulated hours, SQLite profile",
                     bench::formatValue(autoplayWall, "s"),
                     bench::formatValue(frameWall, "s") + " of frames alone",
                     bench::formatRatio(autoplayWall / frameWall), "<= 3 s", autoplayWall <= kWallTarget});
    bench::printRow({"autoplay, active policy, 7 simulated days, SQLite profile",
                     bench::formatValue(weekWall, "s"), bench::formatValue(autoplayWall, "s") + " for 1 day",
                     bench::formatRatio(weekWall / autoplayWall), "<= 7.50x",
                     weekWall / autoplayWall <= kWeekTarget});
    bench::printRow({"autoplay, the week's 7th day against its 1st (same frames a day)",
                     bench::formatValue(lastDay, "s"), bench::formatValue(firstDay, "s") + " the 1st day",
                     bench::formatRatio(lastDay / firstDay), "<= 1.50x",
                     days.size() == 7 && lastDay / firstDay <= kLateDayTarget});
    bench::printRow({"autoplay, peak memory of the process", bench::formatValue(peak, "MiB"),
                     bench::formatValue(openedMiB, "MiB") + " once opened",
                     bench::formatRatio(peak / openedMiB), "<= 24 MiB", peak <= kMemoryTarget});
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
