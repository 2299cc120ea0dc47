/*
 * Runs a program by fork and exec with its stdout and stderr on two pipes, and gathers both until
 * they end or the time runs out. Both pipes are drained in one poll loop, because a child blocked
 * on a full pipe would otherwise never finish. runCliLine splits its text and goes through runCli,
 * which puts the driver's path in front and hands over to runChild. The scratch folder and the
 * whole-file read and write serve tests that need files on disk.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tenfold::testsupport {

ChildResult runChild(const std::vector<std::string>& argv, const ChildOptions& options) {
    ChildResult r;
    int out[2], err[2];
    // Close-on-exec shuts the child's original pipe ends at exec. The copies dup2 makes on stdout
    // and stderr don't inherit the flag, so they stay open in the new program.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return r;
    const pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // Set after the fork, so the limit binds the child alone and not the test process.
        if (options.fileSizeLimit > 0) {
            const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                               static_cast<rlim_t>(options.fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // execv needs a null-terminated array and does not search PATH, so argv[0] must be a path.
        // If it fails, the child leaves with 127, which the caller sees as the exit code.
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(options.timeoutSeconds * 1000));
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    // Counts the pipes still open. The parent has closed its own write ends, otherwise read would
    // never report the end.
    int open = 2;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        // A killed child has no exit status: exitCode stays -1 and signal becomes SIGKILL. Output
        // read so far is kept.
        if (left <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        // A time-out or an interrupted poll both land here, and the next round checks the deadline
        // again.
        if (::poll(fds, 2, static_cast<int>(left)) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[65536];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the finished pipe no longer wakes the loop.
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0) ::close(f.fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

ChildResult runCli(const std::vector<std::string>& words, const ChildOptions& options) {
    std::vector<std::string> argv{TENFOLD_BINARY_DIR "/tools/tenfold-cli"};
    argv.insert(argv.end(), words.begin(), words.end());
    return runChild(argv, options);
}

ChildResult runCliLine(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    ChildResult r = runCli(words);
    r.out += r.err;
    return r;
}

ScratchFolder::ScratchFolder(const std::string& name) {
    // mkdtemp fills in the six X in place. On failure path stays empty, which the destructor
    // checks before removing anything.
    std::string pattern = (std::filesystem::temp_directory_path() / ("tenfold-" + name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) path = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace tenfold::testsupport
