// The quest board: six quests dealt out of the ten records, each paying gold or ore once its action
// counter has reached the target, three milestone rewards for two, four and six finished cards, and
// a new deal four hours after the last one on the network clock, or at once for 20 gold.
//
// The board lives with the game's managers, so its deal is loaded and saved with the rest of the
// game whether or not its panel was ever opened (a quit never writes a deal it did not load). The
// panel's QuestsWindow tells it when the panel is shown and hidden; the cards (Quest) and labels
// are references into the scene that clear when the scene unloads.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "goals/QuestInfo.h"
#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Routine.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class Quest;

class Quests : public Component {
public:
    static constexpr std::size_t kCards = 6;
    static constexpr std::int32_t kQuestTypes = 10;
    static constexpr std::int32_t kRedealGold = 20;
    static constexpr std::int64_t kDealSeconds = 4 * 3600;
    static constexpr std::int32_t kFirstMilestoneGold = 15;
    static constexpr std::int32_t kSecondMilestoneOre = 25;

    Ref<Slider> progressSlider;  // the board's overall progress
    Ref<Label> progressText;
    bool isRewardFirst = false;  // milestones taken in this deal
    bool isRewardSecond = false;
    bool isRewardThird = false;
    std::vector<QuestInfo> QuestsInfo;     // the ten records; the position is the quest type
    std::vector<std::int32_t> questTypes;  // the six dealt types in card order; empty before a deal
    std::vector<Ref<Quest>> quests;        // the six cards
    Ref<Label> timerHoursText, timerMinText, timerSecText;
    TimeSpan timeQuests;                  // left until the next deal
    std::optional<DateTime> restartTime;  // the moment of the next deal, on the network clock

    // The authored card numbers and, per card position, whether its reward was taken in this deal
    // (kept here so that the cards, which live in the panel, need not exist for the save).
    std::array<std::int32_t, kCards> cardIds{1, 2, 3, 4, 5, 6};
    std::array<bool, kCards> cardTaken{};
    // The milestone button (pressable while a reached milestone waits) and its three marks.
    Ref<Button> rewardButton;
    std::vector<Ref<Image>> milestoneMarks;

    bool hasDeal() const;
    bool isBoardShown() const { return boardShown_; }
    // Binds the panel's cards in board order, giving each its position and number.
    void bindCards(const std::vector<Quest*>& cards);

    // The board panel was shown or hidden.
    void OnBoardShown();
    void OnBoardHidden();

    // Started by the network clock when the game starts: 3 s later the board is loaded and the deal
    // checked; the countdown keeps running only if the board is on screen by then.
    Routine CheckQuests();

    void LoadBoard();
    void SetQuestsProgress();
    void RandomIdQuests();
    void SetProgress();
    void CheckTimerQuests();
    void TimerQuests();
    // A new deal; false (nothing changes) while the network clock has no moment.
    bool SetQuests();
    // Six new quests, their counters and cards from the start; the deal's moments and milestones
    // stay as they are.
    void dealCards();
    void ChangeQuests();
    void GetReward();
    // A card's take button; true when it paid.
    bool claim(Quest& card);

    // After the store was read (or the driver set the cards): a deal that is not six different
    // quest types counts as none; a board on screen shows what was read.
    void afterLoad();

private:
    Quest* card(std::size_t position) const;
    int finishedCards();
    void showCountdown();
    void showMilestones(int finished);
    void requestSave();
    bool boardShown_ = false;
    bool waitingForClock_ = false;  // the countdown waits for the network clock's first moment
};

}  // namespace tenfold
