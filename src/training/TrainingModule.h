// The tutorial: its fight, its read-outs and its welcome, built in scene 2.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& trainingModule();

}  // namespace tenfold
