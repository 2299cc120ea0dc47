// The component types of the artifacts panel: its rows, the step selector and the draw.
#pragma once

#include "core/ComponentFactory.h"

namespace tenfold {

void registerArtifactsComponents(ComponentFactory& factory);

}  // namespace tenfold
