/*
 * Ties the names used in the scene layouts to the members of the goals' component types. Each
 * chain registers one type under its name, then maps each key to a field, to a setter where plain
 * assignment is not enough, or to a method offered as an action. The strings are the contract with
 * the layouts, so renaming a member leaves them alone, while changing a string means changing the
 * layouts with it.
 */
#include "goals/GoalsComponents.h"

#include "goals/AchievementToast.h"
#include "goals/ProgressInfoPanel.h"
#include "goals/Quest.h"
#include "goals/Quests.h"
#include "goals/QuestsWindow.h"

namespace tenfold {

void registerGoalsComponents(ComponentFactory& factory) {
    // The board outlives the scene: what it points at in the board panel clears when the scene unloads.
    factory.add<Quests>("Quests")
        .component<Slider>("progressSlider", &Quests::progressSlider)
        .component<Label>("progressText", &Quests::progressText)
        .components<Quest>("quests",
                           [](Quests& board, const std::vector<Quest*>& cards) { board.bindCards(cards); })
        .component<Label>("timerHoursText", &Quests::timerHoursText)
        .component<Label>("timerMinText", &Quests::timerMinText)
        .component<Label>("timerSecText", &Quests::timerSecText)
        .component<Button>("rewardButton", &Quests::rewardButton)
        .components<Image>("milestoneMarks", [](Quests& board, const std::vector<Image*>& marks) {
            // Replaces the whole list rather than appending, so a board that is bound again after
            // a scene change does not keep marks from the earlier panel.
            board.milestoneMarks.assign(marks.begin(), marks.end());
        });

    // This type takes no fields from the layout, only two methods that it can call by name.
    factory.add<QuestsWindow>("QuestsWindow")
        .action("GetReward", &QuestsWindow::GetReward)
        .action("ChangeQuests", &QuestsWindow::ChangeQuests);

    // The keys repeat the members' spelling, including the single s in `ProgresSlider` and
    // `ProgresText`; a layout has to use the same spelling.
    factory.add<Quest>("Quest")
        .object("TakeButton", &Quest::TakeButton)
        .component<Image>("QuestImg", &Quest::QuestImg)
        .component<Slider>("ProgresSlider", &Quest::ProgresSlider)
        .component<Label>("ProgresText", &Quest::ProgresText)
        .object("TakeGold", &Quest::TakeGold)
        .component<Label>("TakeGoldText", &Quest::TakeGoldText)
        .object("TakeOre", &Quest::TakeOre)
        .component<Label>("TakeOreText", &Quest::TakeOreText)
        .component<Image>("DescriptionImg", &Quest::DescriptionImg)
        .component<Label>("DescriptionText", &Quest::DescriptionText)
        .component<Label>("DescriptionProgressText", &Quest::DescriptionProgressText)
        .component<Label>("DescriptionRewardText", &Quest::DescriptionRewardText)
        .component<Image>("DescriptionRewardImg", &Quest::DescriptionRewardImg)
        .component<Label>("nameText", &Quest::nameText)
        .object("doneMark", &Quest::doneMark)
        .action("GetReward", &Quest::GetReward)
        .action("SetDescription", &Quest::SetDescription);

    // The id is a plain number from the layout, given with the limits 0 and 1000, so one panel
    // type can serve many rows that differ only in this value and their widgets.
    factory.add<ProgressInfoPanel>("ProgressInfoPanel")
        .number("progressInfoId", &ProgressInfoPanel::progressInfoId, 0, 1000)
        .component<Label>("skillName", &ProgressInfoPanel::skillName)
        .component<Image>("mainImg", &ProgressInfoPanel::mainImg)
        .component<Label>("progress", &ProgressInfoPanel::progress)
        .objects("progressImgBlocks", &ProgressInfoPanel::progressImgBlocks)
        .components<Image>("progressImgs", &ProgressInfoPanel::progressImgs)
        .component<Label>("levelText", &ProgressInfoPanel::levelText)
        .component<Label>("descriptionText", &ProgressInfoPanel::descriptionText)
        .component<Label>("bonusText", &ProgressInfoPanel::bonusText);

    // The toast tests each of these pointers before using it, so one that stays null only drops
    // its part of the note.
    factory.add<AchievementToast>("AchievementToast")
        .object("box", &AchievementToast::box)
        .component<Label>("nameText", &AchievementToast::nameText)
        .component<Image>("icon", &AchievementToast::icon);
}

}  // namespace tenfold
