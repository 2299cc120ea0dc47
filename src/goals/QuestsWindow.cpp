/*
 * Forwards the panel's show and hide events and its two button presses to the Quests board, looked
 * up afresh through the game context each time.
 */
#include "goals/QuestsWindow.h"

#include "core/GameContext.h"
#include "goals/Quests.h"
#include "platform/Runtime.h"

namespace tenfold {

Quests& QuestsWindow::board() const {
    return gameContext(runtime()).get<Quests>();
}

void QuestsWindow::onShown() {
    board().OnBoardShown();
}

void QuestsWindow::onHidden() {
    board().OnBoardHidden();
}

void QuestsWindow::GetReward() {
    board().GetReward();
}

void QuestsWindow::ChangeQuests() {
    board().ChangeQuests();
}

}  // namespace tenfold
