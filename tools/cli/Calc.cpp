// `calc`: the game's formulas on their own, for tests and balancing.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/Options.h"

namespace tenfold::cli {

int runCalc(const Options& opts) {
    if (opts.rest.empty()) return fail("calc needs a formula name (try --help)");
    return fail("unknown formula '" + opts.rest[0] + "'");
}

}  // namespace tenfold::cli
