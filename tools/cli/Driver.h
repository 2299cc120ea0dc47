// tenfold-cli from its arguments to its exit code: global options, then the command of the table.
#pragma once

#include <string>
#include <vector>

namespace tenfold::cli {

int runDriver(const std::vector<std::string>& args);

}  // namespace tenfold::cli
