/*
 * Declares an entry point for the demo that takes only options.
 */
#pragma once

#include "cli/Options.h"

namespace tenfold::cli {

int runDemo(const Options& opts);

}  // namespace tenfold::cli
