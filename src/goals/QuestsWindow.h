// The quest board's panel: tells the board when it is shown and hidden, and carries the board's
// buttons (the milestone reward and the paid re-deal) to it.
#pragma once

#include "platform/Component.h"

namespace tenfold {

class Quests;

class QuestsWindow : public Component {
public:
    void onShown() override;
    void onHidden() override;

    void GetReward();
    void ChangeQuests();

private:
    Quests& board() const;
};

}  // namespace tenfold
