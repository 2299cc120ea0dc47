// Every component type the game's scene layouts may name.
#pragma once

#include "core/ComponentFactory.h"

namespace tenfold::scenes {

void registerGameComponents(ComponentFactory& factory);

}  // namespace tenfold::scenes
