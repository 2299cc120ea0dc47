/*
 * Draws one quest card from its copy of the quest record and leaves rewards to the board.
 * Quests::LoadBoard fills questInfo and calls SetInfo, which shows the card as in progress, ready
 * to take or taken. The stored truth about a taken reward is the board's cardTaken, found by
 * position, so bindCards must have set the position before a reward can be claimed.
 */
#include "goals/Quest.h"

#include <string>

#include "core/GameContext.h"
#include "goals/Quests.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

std::string progressOf(const QuestInfo& q) {
    return std::to_string(q.needNow) + "/" + std::to_string(q.target());
}

}  // namespace

Quests& Quest::board() const {
    return gameContext(runtime()).get<Quests>();
}

void Quest::GetReward() {
    board().claim(*this);
}

void Quest::SetInfo() {
    Quests& b = board();
    // Read anew from the board, so a loaded or cleared flag reaches the card; a card without a
    // valid position counts as not taken.
    isTaken = position >= 0 && static_cast<std::size_t>(position) < b.cardTaken.size() &&
              b.cardTaken[static_cast<std::size_t>(position)];
    // This must come before finished(), which indexes need.
    if (questInfo.need.empty()) return;  // nothing dealt to the card yet
    if (QuestImg) QuestImg->picture = questInfo.icon;
    if (nameText) nameText->text = LocalizationManager::GetTranslate(runtime(), questInfo.nameId);
    const bool finished = questInfo.finished();
    setShown(doneMark, finished && isTaken);
    if (!finished) {
        setShown(TakeButton, false);
        if (ProgresSlider) {
            ProgresSlider->object().setActive(true);
            ProgresSlider->value =
                static_cast<float>(questInfo.needNow) / static_cast<float>(questInfo.target());
        }
        setShown(TakeGold, false);
        setShown(TakeOre, false);
        if (ProgresText) ProgresText->text = progressOf(questInfo);
        return;
    }
    if (ProgresSlider) ProgresSlider->object().setActive(false);
    if (isTaken) {
        setShown(TakeButton, false);
        return;
    }
    setShown(TakeButton, true);
    setShown(TakeGold, questInfo.isGold);
    setShown(TakeOre, !questInfo.isGold);
    Label* amount = questInfo.isGold ? TakeGoldText : TakeOreText;
    if (amount) amount->text = std::to_string(questInfo.reward());
}

void Quest::SetDescription() {
    if (questInfo.need.empty()) return;
    if (DescriptionImg) DescriptionImg->picture = questInfo.icon;
    if (DescriptionText)
        DescriptionText->text = LocalizationManager::GetTranslate(runtime(), questInfo.descriptionId);
    // The figures come from the copy made at the last load or deal, not from the live counter.
    if (DescriptionProgressText) DescriptionProgressText->text = progressOf(questInfo);
    if (DescriptionRewardText) DescriptionRewardText->text = std::to_string(questInfo.reward());
    if (DescriptionRewardImg) {
        DescriptionRewardImg->picture = questInfo.isGold ? "icon/gold" : "icon/ore";
        DescriptionRewardImg->color = Color{1, 1, 1, 1};  // authored clear until a quest is described
    }
}

// Both copies are cleared, since SetInfo would otherwise bring the old flag back from the board.
void Quest::TakeClean() {
    isTaken = false;
    Quests& b = board();
    if (position >= 0 && static_cast<std::size_t>(position) < b.cardTaken.size())
        b.cardTaken[static_cast<std::size_t>(position)] = false;
}

}  // namespace tenfold
