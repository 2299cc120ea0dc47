// The client's start to its first frame: the real client writing one offscreen frame as a PNG
// (`tenfold --screenshot`, a fresh game in memory), next to the floor of any SDL program that shows
// a frame the same way: SDL's offscreen video driver, a 540 x 960 window on the software renderer,
// Dear ImGui with the client's DejaVu fonts, one frame, its pixels read back and written by the
// client's PNG writer (`client_start_floor`, a program of its own that links only those). Each is
// a process of its own, started the same number of times, taking turns; the wall time from start
// to exit and the peak resident memory are the medians.
//
// Run: ./build/release/bench/bench_client_start   (pictures and the client's cache of painted art in
// a fresh folder under $TMPDIR or /tmp, removed at the end). About three seconds.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRuns = 15;

struct Run {
    double seconds = -1;
    double peakMiB = -1;
};

// Runs a program to its end: its wall time and its peak resident memory.
Run measure(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not finish\n", argv[0].c_str());
        return {};
    }
    Run r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main() {
    const fs::path folder = tenfold::bench::makeTempFolder();
    // The client keeps its painted pictures in a cache folder of the bench's own; its first start
    // paints them and is measured apart, as the start of a new build.
    setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
    const Run first = measure({TENFOLD_CLIENT_BINARY, "--screenshot", (folder / "client.png").string()});
    if (first.seconds < 0) return 1;
    std::vector<double> floorTimes, floorPeaks, clientTimes, clientPeaks;
    for (int i = 0; i < kRuns; ++i) {
        const Run f = measure({TENFOLD_FLOOR_BINARY, (folder / "floor.png").string()});
        const Run c = measure({TENFOLD_CLIENT_BINARY, "--screenshot", (folder / "client.png").string()});
        if (f.seconds < 0 || c.seconds < 0) return 1;
        floorTimes.push_back(f.seconds * 1000);
        floorPeaks.push_back(f.peakMiB);
        clientTimes.push_back(c.seconds * 1000);
        clientPeaks.push_back(c.peakMiB);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);

    const double client = median(clientTimes), floor = median(floorTimes);
    const double clientPeak = median(clientPeaks), floorPeak = median(floorPeaks);
    std::printf(
        "start to the first offscreen frame, median of %d: client %.1f ms, %.1f MiB; SDL floor %.1f ms, "
        "%.1f MiB\n",
        kRuns, client, clientPeak, floor, floorPeak);
    std::printf("the first start of this build, painting its pictures: %.1f ms, %.1f MiB\n",
                first.seconds * 1000, first.peakMiB);
    using tenfold::bench::formatRatio;
    using tenfold::bench::formatValue;
    tenfold::bench::printRow({"client start to the first offscreen frame", formatValue(client, "ms"),
                              formatValue(floor, "ms") + " the SDL floor", formatRatio(client / floor),
                              "<= 2x", client <= 2 * floor});
    tenfold::bench::printRow({"client peak memory to the first offscreen frame",
                              formatValue(clientPeak, "MiB"),
                              formatValue(floorPeak, "MiB") + " the SDL floor",
                              formatRatio(clientPeak / floorPeak), "<= 32 MiB", clientPeak <= 32});
    return 0;
}
