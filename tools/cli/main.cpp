// tenfold-cli: the headless driver. Runs the game's scenes and rules without a window.
#include <csignal>
#include <string>
#include <vector>

#include "cli/Driver.h"

int main(int argc, char** argv) {
    // Past a file-size limit the store's writes then fail (and the game says so) instead of the
    // process being killed in the middle of a commit.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    return tenfold::cli::runDriver(args);
}
