// tenfold-cli: the headless driver. Runs the game's scenes and rules without a window.
#include <string>
#include <vector>

#include "cli/Driver.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tenfold::cli::runDriver(args);
}
