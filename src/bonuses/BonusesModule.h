// VIP and the ether exchange, the daily gift calendar, the daily rewards, the offers' panels and
// the boosts' panel.
#pragma once

#include "core/GameModule.h"

namespace tenfold {

const GameModule& bonusesModule();

}  // namespace tenfold
