// The game's process-wide components on one object, built by the modules with the authored
// content handed over: what the main scene builds, and what tools and tests that need the rules
// without a screen build. The save catalogue is bound to them at the same time. Callers reach the
// managers through the game context (gameContext(rt).get<Drop>()), as the rules do.
#pragma once

#include "core/GameModule.h"
#include "platform/SceneObject.h"

namespace tenfold {

// Adds a hidden object "Game" under parent with the managers and returns it; show it to create them.
SceneObject& addManagers(SceneObject& parent, const GameContent& content, ManagerParts parts = {});

}  // namespace tenfold
