// The face of a subsystem that exists only to show what adding one takes: this folder and its one
// line in tests/subsystem/CMakeLists.txt.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& probeModule();

}  // namespace tenfold
