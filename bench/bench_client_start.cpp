// The client's start to its first frame: the real client writing one offscreen frame as a PNG
// (`tenfold --screenshot`, a fresh game in memory), next to the floor of any SDL program that does
// the same: SDL's offscreen video driver, a 540 x 960 window on the software renderer, one frame,
// its pixels read back and written as a PNG through cairo (this benchmark runs that itself, with
// --floor). Each is a process of its own, started the same number of times, taking turns; the wall
// time from start to exit and the peak resident memory are the medians.
//
// Run: ./build/release/bench/bench_client_start   (pictures in a fresh folder under $TMPDIR or
// /tmp, removed at the end). About two seconds.
#include <SDL.h>
#include <cairo.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRuns = 9;

// What every SDL program that shows this frame must do.
int floorFrame(const char* png) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    // As the client: the pixels stay in plain memory, no GL driver behind the software renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 8, 10, 22, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 200, 60, 40, 255);
    const SDL_Rect box{100, 300, 340, 200};
    SDL_RenderFillRect(renderer, &box);
    SDL_RenderFlush(renderer);
    std::vector<std::uint32_t> pixels(540 * 960);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 540 * 4) != 0)
        return 1;
    for (auto& p : pixels) p |= 0xFF000000u;
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                             CAIRO_FORMAT_ARGB32, 540, 960, 540 * 4);
    const bool ok = cairo_surface_write_to_png(s, png) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return ok ? 0 : 1;
}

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

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--floor") == 0) return floorFrame(argv[2]);

    const fs::path folder = tenfold::bench::makeTempFolder();
    const std::string self = fs::canonical("/proc/self/exe").string();
    std::vector<double> floorTimes, floorPeaks, clientTimes, clientPeaks;
    for (int i = 0; i < kRuns; ++i) {
        const Run f = measure({self, "--floor", (folder / "floor.png").string()});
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
    using tenfold::bench::formatRatio;
    using tenfold::bench::formatValue;
    tenfold::bench::printRow({"client start to the first offscreen frame", formatValue(client, "ms"),
                              formatValue(floor, "ms") + " bare SDL", formatRatio(client / floor), "<= 3x",
                              client <= 3 * floor});
    tenfold::bench::printRow({"client peak memory to the first offscreen frame",
                              formatValue(clientPeak, "MiB"), formatValue(floorPeak, "MiB") + " bare SDL",
                              formatRatio(clientPeak / floorPeak), "<= 64 MiB", clientPeak <= 64});
    return 0;
}
