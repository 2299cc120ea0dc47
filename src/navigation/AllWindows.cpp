#include "navigation/AllWindows.h"

#include "platform/SceneObject.h"

namespace tenfold {

void AllWindows::LeaveOnlyWithId(std::int32_t id) {
    windowNowId = id;
    for (SceneObject* w : windows) {
        if (!w) continue;
        const WindowStat* stat = w->getComponent<WindowStat>();
        if (!stat || stat->windowId != id) w->setActive(false);
    }
    // Leaving the boss room during a paid attempt would lose the attempt: the window opens over it.
    if (bossRoomShown && bossRoomShown() && !(attemptRunning && attemptRunning()) && OpenEnemyRoom)
        OpenEnemyRoom();
}

void AllWindows::CloseAllWindows() {
    for (SceneObject* w : windows)
        if (w) w->setActive(false);
}

}  // namespace tenfold
