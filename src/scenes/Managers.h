// The game's process-wide components on one object, with the authored content handed over: what
// the main scene builds, and what tools and tests that need the rules without a screen build.
#pragma once

#include "platform/SceneObject.h"
#include "scenes/GameContent.h"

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

struct ManagerParts {
    bool networkTime = true;  // the network clock asks the time service from its start
    bool save = true;         // the save loads the store at start and saves every 5 s
};

// Adds a hidden object "Game" under parent with the managers; show it to create them.
Managers addManagers(SceneObject& parent, const GameContent& content, ManagerParts parts = {});

}  // namespace tenfold
