// The localization table, the selected language and the labels that follow it.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& localizationModule();

}  // namespace tenfold
