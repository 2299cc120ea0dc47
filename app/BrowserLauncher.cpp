/*
 * Starts xdg-open as a child process without waiting for it and remembers its pid. Each call first
 * collects the children that have ended, then checks the address, spawns and logs the outcome.
 */
#include "BrowserLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

#include "navigation/WebLinks.h"

extern char** environ;

namespace tenfold {
namespace {

std::vector<pid_t>& launched() {
    static std::vector<pid_t> pids;
    return pids;
}

// Collects the browsers that have handed the page over, so none stays a zombie.
void reap() {
    auto& pids = launched();
    // waitpid gives 0 while the child still runs; its pid or an error both mean there is nothing
    // left to wait for.
    std::erase_if(pids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

void openInBrowser(Runtime& rt, const std::string& url) {
    reap();
    if (!IsWebAddress(url)) {
        rt.log().write("refused to open a page that is not a web address: " + url);
        return;
    }
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (failed != 0) {
        rt.log().write("could not open " + url + ": xdg-open: " + std::strerror(failed));
        return;
    }
    launched().push_back(pid);
    rt.log().write("opened " + url + " with xdg-open (pid " + std::to_string(pid) + ")");
}

}  // namespace tenfold
