// The developer's testing panel (AdminAddMoney), present only in a build with developer panels.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& adminModule();

}  // namespace tenfold
