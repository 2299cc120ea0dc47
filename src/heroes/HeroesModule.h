// Hiring and levelling heroes, the hero list and the hero sheet.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& heroesModule();

}  // namespace tenfold
