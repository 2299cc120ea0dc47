// The component types of the VIP, gift, reward, offer and boost panels, with their references and
// actions.
#pragma once

#include "core/ComponentFactory.h"

namespace tenfold {

void registerBonusesComponents(ComponentFactory& factory);

}  // namespace tenfold
