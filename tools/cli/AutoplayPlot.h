// The PNG plot of an autoplay over simulated hours, drawn by PLplot's cairo driver: the best level
// and the elevations above, DPS, DPC, silver and entities on a log scale below.
#pragma once

#include <string>
#include <vector>

#include "autoplay/Sample.h"

namespace tenfold::cli {

// False with the reason when the file cannot be written or there is nothing to draw.
bool writeAutoplayPlot(const std::string& path, const std::string& title,
                       const std::vector<autoplay::Sample>& samples, std::string& error);

}  // namespace tenfold::cli
