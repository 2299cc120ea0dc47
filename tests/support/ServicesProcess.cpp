/*
 * Spawns the service with port 0 and learns the real port from the first line the child prints.
 * The constructor waits for that line on a pipe; when it does not come or does not match, port_
 * stays 0 and started() is false. A positive pid_ means a child still to be reaped: kill() and
 * stop() both reap it and set -1, so either may follow the other.
 */
#include "support/ServicesProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace tenfold::testsupport {
namespace {

constexpr const char* kPrefix = "listening on http://";

// Reads the first line from fd within the time-out.
std::string readLine(int fd, std::chrono::milliseconds timeout) {
    // One deadline covers the whole line, so a child that prints slowly cannot stretch the wait. A
    // time-out or end of file gives back what came so far.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return line;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return line;
        char c = 0;
        if (::read(fd, &c, 1) != 1 || c == '\n') return line;
        line += c;
    }
}

}  // namespace

std::string ServicesProcess::binaryPath() {
    return TENFOLD_BINARY_DIR "/tools/tenfold-services";
}

ServicesProcess::ServicesProcess(std::vector<std::string> extraArgs) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<std::string> args{binaryPath(), "--port", "0"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    if (std::find(extraArgs.begin(), extraArgs.end(), "--data") == extraArgs.end() &&
        std::find(extraArgs.begin(), extraArgs.end(), "--store") == extraArgs.end()) {
        // The game services' store goes to a folder of this run, never the user's own.
        static std::atomic<int> made{0};
        ownDataDir_ = (std::filesystem::temp_directory_path() /
                       ("tenfold-services-" + std::to_string(::getpid()) + "-" + std::to_string(made++)))
                          .string();
        args.insert(args.end(), {"--data", ownDataDir_});
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both pipe ends are close-on-exec, but the copy made as stdout is not. Once the parent closes
    // its own write end, a child that dies early gives end of file at once instead of a 10 s wait.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        pid_ = -1;
        ::close(out[0]);
        return;
    }
    line_ = readLine(out[0], std::chrono::seconds(10));
    ::close(out[0]);  // the service's later output, if any, goes to a closed pipe it ignores
    if (line_.rfind(kPrefix, 0) == 0) {
        const auto colon = line_.rfind(':');
        port_ = std::atoi(line_.c_str() + colon + 1);
    }
}

ServicesProcess::~ServicesProcess() {
    stop();
    std::error_code ec;
    if (!ownDataDir_.empty()) std::filesystem::remove_all(ownDataDir_, ec);
}

std::string ServicesProcess::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void ServicesProcess::kill() {
    // The system call reads 0 or a negative pid as a group of processes or all it may signal, so
    // -1 must not reach it.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

// Looks for the exit every 5 ms for up to 10 s, then turns to SIGKILL and gives -1, as it does
// when no child is left.
int ServicesProcess::stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            pid_ = -1;
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return -1;
}

}  // namespace tenfold::testsupport
