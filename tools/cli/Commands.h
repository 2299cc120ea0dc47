// The sub-commands of tenfold-cli.
#pragma once

#include <string>
#include <vector>

namespace tenfold::cli {

int run(const std::vector<std::string>& args);

}  // namespace tenfold::cli
