// The window manager: leaves one window open, or closes them all. A window opened during a paid
// daily-boss attempt opens over the boss room without leaving it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace tenfold {

class WindowStat : public Component {
public:
    std::int32_t windowId = 0;  // authored per window
};

class AllWindows : public Component {
public:
    std::vector<SceneObject*> windows;
    std::int32_t windowNowId = -1;
    // The room switcher of the daily boss: whether the boss room is on screen, whether an attempt
    // runs in it, and the way back to the enemy room. Unset until the daily boss comes.
    std::function<bool()> bossRoomShown;
    std::function<bool()> attemptRunning;
    std::function<void()> OpenEnemyRoom;

    void LeaveOnlyWithId(std::int32_t id);
    void CloseAllWindows();
};

}  // namespace tenfold
