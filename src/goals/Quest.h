// One card of the quest board: the quest dealt to it (a copy of its record, refreshed each time the
// board is loaded), its progress bar, and the take button with its gold or ore badge once finished.
// Its description button fills the board's shared description view.
#pragma once

#include <cstdint>

#include "goals/QuestInfo.h"
#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class Quests;

class Quest : public Component {
public:
    std::int32_t id = 0;  // the card's number: its stored taken flag is "QuestIsTaken" + id
    int position = -1;    // its place on the board, 0..5
    SceneObject* TakeButton = nullptr;
    Image* QuestImg = nullptr;
    Slider* ProgresSlider = nullptr;
    Label* ProgresText = nullptr;
    SceneObject* TakeGold = nullptr;
    Label* TakeGoldText = nullptr;
    SceneObject* TakeOre = nullptr;
    Label* TakeOreText = nullptr;
    Image* DescriptionImg = nullptr;
    Label* DescriptionText = nullptr;
    Label* DescriptionProgressText = nullptr;
    Label* DescriptionRewardText = nullptr;
    // Beyond the rules' fields: the quest's name, the mark of a taken card and the description's
    // reward icon.
    Label* nameText = nullptr;
    SceneObject* doneMark = nullptr;
    Image* DescriptionRewardImg = nullptr;

    QuestInfo questInfo;
    bool isComplete = false;
    bool isTaken = false;

    void GetReward();
    void SetDescription();
    void SetInfo();
    void TakeClean();

private:
    Quests& board() const;
};

}  // namespace tenfold
