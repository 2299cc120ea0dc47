// The processor time of the real client (app/tenfold) left alone on a fresh profile, in cores:
// a visible idle window on the renderer the client picks itself, the same window forced onto the
// GL driver (the baseline: Mesa's GL draws in software on a machine without a graphics driver), a
// window in use (the pointer moving over it), and a minimised one. Targets: the idle window at most
// 0.5 core, the minimised one at most 0.05 core.
//
// The client runs on a private virtual X display (Xvfb) started for the run; without Xvfb it runs
// on SDL's offscreen video driver, where nothing can minimise a window, and that case is skipped.
// The benchmark plays the window manager: it minimises the window as one does (state hidden, window
// unmapped) and moves the pointer with the server's own warp.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchReport.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kTargetIdle = 0.5, kTargetMinimised = 0.05;
constexpr double kSettle = 7.0;   // seconds after the window appears: start-up done, the client idle
constexpr double kMeasure = 8.0;  // seconds measured

void sleepSeconds(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// [SECTION] Processes

// Starts a program with extra environment entries; its output goes to logFile. keepFd stays open
// in the child.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& logFile, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
    }
    if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        sleepSeconds(0.05);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// User and system time of a process and all its threads, in seconds; nullopt once it has ended.
std::optional<double> cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(close + 2));  // from field 3, the state
    std::string state, skip;
    fields >> state;
    if (state == "Z") return std::nullopt;
    for (int i = 4; i <= 13; ++i) fields >> skip;
    long long user = 0, system = 0;
    if (!(fields >> user >> system)) return std::nullopt;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// [SECTION] The virtual display

class VirtualDisplay {
public:
    // Starts Xvfb on a free display number; name() is empty when it could not start.
    explicit VirtualDisplay(const fs::path& folder) {
        int ready[2];
        if (pipe(ready) != 0) return;
        server_ = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24",
                         "-nolisten", "tcp"},
                        {}, (folder / "xvfb.log").string(), ready[1]);
        close(ready[1]);
        std::string number;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (number.empty()) return;
        name_ = ":" + number;
        display_ = XOpenDisplay(name_.c_str());
        if (!display_) name_.clear();
    }
    ~VirtualDisplay() {
        if (display_) XCloseDisplay(display_);
        stop(server_);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }

    // The mapped top-level window of a process (by its _NET_WM_PID), waiting up to `seconds`.
    Window windowOf(pid_t pid, double seconds) {
        const Atom wmPid = XInternAtom(display_, "_NET_WM_PID", False);
        for (const auto until = Clock::now() + std::chrono::duration<double>(seconds);
             Clock::now() < until;) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            Window found = 0;
            if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
                for (unsigned i = 0; i < count && !found; ++i) {
                    XWindowAttributes attributes;
                    if (!XGetWindowAttributes(display_, children[i], &attributes) ||
                        attributes.map_state != IsViewable)
                        continue;
                    Atom type = 0;
                    int format = 0;
                    unsigned long items = 0, after = 0;
                    unsigned char* data = nullptr;
                    if (XGetWindowProperty(display_, children[i], wmPid, 0, 1, False, XA_CARDINAL, &type,
                                           &format, &items, &after, &data) == Success &&
                        data && items == 1 &&
                        static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
                        found = children[i];
                    if (data) XFree(data);
                }
                if (children) XFree(children);
            }
            if (found) return found;
            sleepSeconds(0.1);
        }
        return 0;
    }

    // What a window manager does to minimise a window: its state says hidden and it is unmapped.
    void minimise(Window window) {
        Atom hidden = XInternAtom(display_, "_NET_WM_STATE_HIDDEN", False);
        XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_STATE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(&hidden), 1);
        XUnmapWindow(display_, window);
        XFlush(display_);
    }

    void movePointer(Window window, int x, int y) {
        XWarpPointer(display_, None, window, 0, 0, 0, 0, x, y);
        XFlush(display_);
    }

private:
    pid_t server_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// [SECTION] Cases

struct Setup {
    fs::path folder;
    VirtualDisplay* display = nullptr;  // nullptr: SDL's offscreen video driver
};
Setup setup;

enum class Case { Idle, IdleOnGl, InUse, Minimised };

// Cores the client uses while the case holds, or a reason why it could not be measured.
std::optional<double> measure(Case c, std::string& reason) {
    const fs::path profile = setup.folder / "profile";
    fs::remove_all(profile);
    std::vector<std::string> argv = {TENFOLD_CLIENT_BINARY, "--profile", profile.string()};
    if (c == Case::IdleOnGl) argv.insert(argv.end(), {"--renderer", "gl"});
    std::vector<std::string> env;
    if (setup.display)
        env.push_back("DISPLAY=" + setup.display->name());
    else
        env.push_back("SDL_VIDEODRIVER=offscreen");
    const std::string log = (setup.folder / "client.log").string();
    const pid_t client = spawn(argv, env, log);

    Window window = 0;
    if (setup.display && !(window = setup.display->windowOf(client, 20))) {
        stop(client);
        reason = "the client's window did not appear (see " + log + ")";
        return std::nullopt;
    }
    if (c == Case::Minimised) setup.display->minimise(window);
    int step = 0;
    auto during = [&](double seconds) {
        for (const auto until = Clock::now() + std::chrono::duration<double>(seconds);
             Clock::now() < until;) {
            if (c == Case::InUse) setup.display->movePointer(window, 200 + (step++ % 2) * 40, 400);
            sleepSeconds(c == Case::InUse ? 0.05 : 0.1);
        }
    };
    during(kSettle);
    const auto cpu0 = cpuSeconds(client);
    const auto t0 = Clock::now();
    during(kMeasure);
    const auto cpu1 = cpuSeconds(client);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    stop(client);
    if (!cpu0 || !cpu1) {
        reason = "the client ended early (see " + log + ")";
        return std::nullopt;
    }
    return (*cpu1 - *cpu0) / wall;
}

void runCase(benchmark::State& state, Case c) {
    if (c != Case::Idle && c != Case::IdleOnGl && !setup.display) {
        state.SkipWithError(
            "needs a virtual display (Xvfb): the offscreen video driver cannot minimise or point");
        return;
    }
    for (auto _ : state) {
        std::string reason;
        const auto cores = measure(c, reason);
        if (!cores) {
            state.SkipWithError(reason.c_str());
            return;
        }
        state.SetIterationTime(kMeasure);
        state.counters["cores"] = *cores;
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    setup.folder = tenfold::bench::makeTempFolder();
    std::optional<VirtualDisplay> display;
    if (onPath("Xvfb")) {
        display.emplace(setup.folder);
        if (!display->name().empty()) setup.display = &*display;
    }
    std::printf("client: %s on %s\n", TENFOLD_CLIENT_BINARY,
                setup.display ? ("a virtual X display " + setup.display->name()).c_str()
                              : "SDL's offscreen video driver (no Xvfb): the minimised case is skipped");

    const std::pair<const char*, Case> cases[] = {{"BM_IdleWindow", Case::Idle},
                                                  {"BM_IdleWindowOnGl", Case::IdleOnGl},
                                                  {"BM_WindowInUse", Case::InUse},
                                                  {"BM_MinimisedWindow", Case::Minimised}};
    for (const auto& [name, c] : cases)
        benchmark::RegisterBenchmark(name, [c = c](benchmark::State& s) { runCase(s, c); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    tenfold::bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double idle = reporter.counter("BM_IdleWindow", "cores");
    const double gl = reporter.counter("BM_IdleWindowOnGl", "cores");
    const double inUse = reporter.counter("BM_WindowInUse", "cores");
    const double minimised = reporter.counter("BM_MinimisedWindow", "cores");
    auto verdict = [](double v, double target) { return v <= target ? "met" : "NOT met"; };
    if (idle >= 0) {
        std::printf("idle window: %.3f core (target <= %.2f: %s)", idle, kTargetIdle,
                    verdict(idle, kTargetIdle));
        if (gl >= 0) std::printf("; on the GL driver %.3f core (%.1fx)", gl, idle > 0 ? gl / idle : 0.0);
        if (inUse >= 0) std::printf("; in use %.3f core", inUse);
        if (minimised >= 0)
            std::printf("; minimised %.3f core (target <= %.2f: %s)", minimised, kTargetMinimised,
                        verdict(minimised, kTargetMinimised));
        else
            std::printf("; minimised: not measured");
        std::printf("\n");
        tenfold::bench::printRow({"the client's idle window, processor time",
                                  tenfold::bench::formatValue(idle, "core"),
                                  gl >= 0 ? tenfold::bench::formatValue(gl, "core") + " on Mesa's GL" : "-",
                                  gl > 0 ? tenfold::bench::formatRatio(gl / idle) + " less" : "-",
                                  "<= 0.50 core", idle <= kTargetIdle});
        if (minimised >= 0)
            tenfold::bench::printRow({"the client's minimised window, processor time",
                                      tenfold::bench::formatValue(minimised, "core"), "-", "-",
                                      "<= 0.05 core", minimised <= kTargetMinimised});
    }
    benchmark::Shutdown();
    display.reset();
    fs::remove_all(setup.folder);
    return 0;
}
