// How much longer a test of endurance runs: 1 in the test command, more under scripts/soak, which
// sets TENFOLD_SOAK_SCALE (the crash test's kills, the damaged stores tried, the service's load).
#pragma once

#include <cstdlib>

namespace tenfold::testsupport {

inline int soakScale() {
    const char* scale = std::getenv("TENFOLD_SOAK_SCALE");
    const int n = scale ? std::atoi(scale) : 1;
    return n < 1 ? 1 : n;
}

}  // namespace tenfold::testsupport
