// The game's process-wide components on one object, built by the modules with the authored
// content handed over: what the main scene builds, and what tools and tests that need the rules
// without a screen build. The save catalogue is bound to them at the same time.
#pragma once

#include "core/GameModule.h"
#include "platform/SceneObject.h"

namespace tenfold {

class GameInfo;
class Damage;
class Drop;
class DropPopup;
class ProgressInfo;
class QuestsLog;
class VipSystem;
class Bonuses;
class Sales;
class NetworkTime;
class Save;

struct Managers {
    SceneObject* object = nullptr;
    GameInfo* info = nullptr;
    Damage* damage = nullptr;
    Drop* drop = nullptr;
    DropPopup* popups = nullptr;
    ProgressInfo* progress = nullptr;
    QuestsLog* quests = nullptr;
    VipSystem* vip = nullptr;
    Bonuses* bonuses = nullptr;
    Sales* sales = nullptr;
    NetworkTime* networkTime = nullptr;  // null when left out
    Save* save = nullptr;                // null when left out
};

// Adds a hidden object "Game" under parent with the managers; show it to create them.
Managers addManagers(SceneObject& parent, const GameContent& content, ManagerParts parts = {});

}  // namespace tenfold
