/*
 * Runs the quest board: deals six different quest types, measures them against the action
 * counters, pays rewards and deals again when the time is over. Opening the board loads the cards
 * first and then starts the countdown, which brings a new deal through SetQuests when it runs out.
 * Progress flows from QuestsLog into the records in QuestsInfo and from there as copies into the
 * cards, so the cards are as fresh as the last load or deal. Rewards change the money and the
 * taken flags together and then ask for a save. A timed deal needs the network clock and waits
 * while there is none.
 */
#include "goals/Quests.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <set>

#include "core/ChestRewards.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "core/GameSignals.h"
#include "core/NetworkClockReader.h"
#include "core/SaveRequest.h"
#include "goals/Quest.h"
#include "goals/QuestsLog.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

constexpr const char* kTimer = "TimerQuests";

std::string twoDigits(std::int64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(v));
    return text;
}

}  // namespace

// A deal counts when it has six types in 0 to 9 with none repeated; {0, 1, 2, 3, 4, 4} is no deal.
bool Quests::hasDeal() const {
    if (questTypes.size() != kCards) return false;
    std::bitset<kQuestTypes> seen;
    for (std::int32_t t : questTypes) {
        if (t < 0 || t >= kQuestTypes || seen.test(static_cast<std::size_t>(t))) return false;
        seen.set(static_cast<std::size_t>(t));
    }
    return true;
}

// The pointers must not be null. The position set here is the index that claim and SetInfo use
// later, so the order of the list decides which stored flag belongs to which card.
void Quests::bindCards(const std::vector<Quest*>& cards) {
    quests.clear();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Quest* c = cards[i];
        c->position = static_cast<int>(i);
        if (i < kCards) c->id = cardIds[i];
        quests.emplace_back(c);
    }
}

// May be null while no cards are bound, so callers test it; deals and flags work without cards.
Quest* Quests::card(std::size_t position) const {
    return position < quests.size() ? quests[position].get() : nullptr;
}

void Quests::OnBoardShown() {
    boardShown_ = true;
    LoadBoard();
    CheckTimerQuests();
}

void Quests::OnBoardHidden() {
    boardShown_ = false;
    cancelScheduled(kTimer);
}

Routine Quests::CheckQuests() {
    co_await waitReal(3.0);
    LoadBoard();
    CheckTimerQuests();
    // The countdown runs only while the board is on screen; a board opened in the first seconds
    // keeps its countdown.
    if (!boardShown_) cancelScheduled(kTimer);
}

void Quests::LoadBoard() {
    if (QuestsInfo.size() != static_cast<std::size_t>(kQuestTypes)) return;  // a world without quests
    if (!hasDeal()) RandomIdQuests();
    SetQuestsProgress();
    for (std::size_t i = 0; i < kCards; ++i)
        if (Quest* c = card(i)) {
            c->questInfo = QuestsInfo[static_cast<std::size_t>(questTypes[i])];
            c->SetInfo();
        }
    SetProgress();
}

void Quests::SetQuestsProgress() {
    QuestsLog& log = gameContext(runtime()).get<QuestsLog>();
    for (QuestInfo& q : QuestsInfo)
        if (q.id >= 0 && q.id < kQuestTypes) q.needNow = log.counter(static_cast<std::size_t>(q.id));
}

void Quests::RandomIdQuests() {
    if (QuestsInfo.size() != static_cast<std::size_t>(kQuestTypes)) return;
    Random& random = runtime().random();
    questTypes.clear();
    std::set<std::int32_t> drawn;
    for (std::size_t i = 0; i < kCards; ++i) {
        std::int32_t type = 0;
        // Draws again until the type is new. Ten types for six cards leave five free at the last
        // draw, so repeats stay few.
        do {
            type = random.range(0, kQuestTypes);
        } while (!drawn.insert(type).second);
        questTypes.push_back(type);
        SetQuestsProgress();
        if (Quest* c = card(i)) {
            c->questInfo = QuestsInfo[static_cast<std::size_t>(type)];
            c->SetInfo();
        }
    }
}

// More than a count: it latches isComplete on finished cards, which claim demands before it pays.
int Quests::finishedCards() {
    int n = 0;
    for (std::size_t i = 0; i < kCards; ++i)
        if (Quest* c = card(i)) {
            if (c->questInfo.finished()) c->isComplete = true;  // set here, cleared only by a new deal
            if (c->isComplete) ++n;
        }
    return n;
}

void Quests::SetProgress() {
    const int n = finishedCards();
    if (progressSlider) progressSlider->value = static_cast<float>(n) / static_cast<float>(kCards);
    if (progressText) {
        if (n > 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f/100", n * 100.0 / static_cast<double>(kCards));
            std::string shown = text;
            // The decimal mark of the language on screen ("16,67/100" in Russian).
            if (const auto dot = shown.find('.'); dot != std::string::npos)
                shown.replace(dot, 1, LocalizationManager::GetTranslate(runtime(), "DecimalSeparator"));
            progressText->text = shown;
        } else {
            progressText->text = "0/100";
        }
    }
    showMilestones(n);
}

void Quests::showMilestones(int finished) {
    const bool taken[3] = {isRewardFirst, isRewardSecond, isRewardThird};
    const bool chestsServed = runtime().statics<ChestRewards>().served();
    bool waiting = false;
    for (int k = 0; k < 3; ++k) {
        // The milestones lie at 2, 4 and 6 finished cards.
        const bool reached = finished >= 2 * (k + 1);
        if (reached && !taken[k] && (k < 2 || chestsServed)) waiting = true;
        if (static_cast<std::size_t>(k) < milestoneMarks.size())
            if (Image* mark = milestoneMarks[static_cast<std::size_t>(k)].get())
                mark->color = taken[k] ? Color{0.45f, 0.45f, 0.5f, 0.55f} : Color{1, 1, 1, 1};
    }
    if (Button* b = rewardButton.get()) b->interactable = waiting;
}

void Quests::CheckTimerQuests() {
    Runtime& rt = runtime();
    rt.log().write("QuestsRestartTime: " + (restartTime ? restartTime->toStoredText() : std::string()));
    const auto now = networkMoment(rt);
    if (!restartTime && now) SetQuests();
    // Tested again after SetQuests, which may just have set the restart time.
    waitingForClock_ = !now || !restartTime;
    // A restart time already past gives a negative rest; the countdown then shows zero and the
    // next tick deals.
    if (!waitingForClock_) timeQuests = *restartTime - *now;
    if (!isScheduled(kTimer)) scheduleRepeating(kTimer, 1.0, 1.0, [this] { TimerQuests(); });
    showCountdown();
}

void Quests::TimerQuests() {
    if (waitingForClock_) {
        if (networkMoment(runtime())) CheckTimerQuests();
        return;
    }
    // Counts down on its own instead of reading the clock each second. If SetQuests finds no clock
    // the time stays below zero and the next tick tries again.
    timeQuests = TimeSpan::fromMicros(timeQuests.micros() - TimeSpan::seconds(1).micros());
    // The new deal comes before the labels, so they read 04:00:00 rather than a negative time.
    if (timeQuests.totalSeconds() < 0) SetQuests();
    showCountdown();
}

void Quests::showCountdown() {
    std::string h = "--", m = "--", s = "--";
    if (!waitingForClock_) {
        // 3725 seconds left read 01:02:05; a negative rest is shown as zero.
        const std::int64_t left = std::max<std::int64_t>(0, timeQuests.wholeSeconds());
        h = twoDigits(left / 3600);
        m = twoDigits(left / 60 % 60);
        s = twoDigits(left % 60);
    }
    if (timerHoursText) timerHoursText->text = h;
    if (timerMinText) timerMinText->text = m;
    if (timerSecText) timerSecText->text = s;
}

bool Quests::SetQuests() {
    Runtime& rt = runtime();
    const auto now = networkMoment(rt);
    // Without the clock nothing has been changed yet, so the caller can try again.
    if (!now) return false;
    restartTime = *now + TimeSpan::seconds(kDealSeconds);
    timeQuests = TimeSpan::seconds(kDealSeconds);
    waitingForClock_ = false;
    rt.log().write("QuestsRestartTime2: " + restartTime->toStoredText());
    dealCards();
    isRewardFirst = isRewardSecond = isRewardThird = false;
    showMilestones(0);
    showCountdown();
    return true;
}

void Quests::dealCards() {
    // The log is cleaned before the draw, because RandomIdQuests reads the counters into the new
    // cards.
    gameContext(runtime()).get<QuestsLog>().Clean();
    cardTaken.fill(false);
    for (std::size_t i = 0; i < kCards; ++i)
        if (Quest* c = card(i)) {
            c->TakeClean();
            // finishedCards would otherwise still count the old quest's completion for the new
            // one.
            c->isComplete = false;
        }
    if (progressSlider) progressSlider->value = 0;
    if (progressText) progressText->text = "0/100";
    RandomIdQuests();
}

void Quests::ChangeQuests() {
    Runtime& rt = runtime();
    GameInfo& game = gameContext(rt).get<GameInfo>();
    if (static_cast<BigNum>(game.money.gold) < kRedealGold) return;
    // Without the network clock there is no moment to deal from: the re-deal costs nothing then.
    if (!networkMoment(rt)) return;
    Money purse = game.money;
    purse.add(&Money::gold, BigNum(-kRedealGold));
    game.money = purse;
    // Six new quests within the same four hours: the milestones taken in them stay taken (else
    // every re-deal would pay them again, more than its price), and the countdown runs on.
    if (restartTime) {
        dealCards();
        showMilestones(0);
    } else {
        SetQuests();
    }
    requestSave();
}

void Quests::GetReward() {
    Runtime& rt = runtime();
    const int n = finishedCards();
    GameInfo& game = gameContext(rt).get<GameInfo>();
    bool paid = false;
    Money purse = game.money;
    // Several milestones can be paid by one press: with four cards finished and none taken, the
    // gold and the ore are both added.
    if (n >= 2 && !isRewardFirst) {
        purse.add(&Money::gold, BigNum(kFirstMilestoneGold));
        isRewardFirst = paid = true;
    }
    if (n >= 4 && !isRewardSecond) {
        purse.add(&Money::ore, BigNum(kSecondMilestoneOre));
        isRewardSecond = paid = true;
    }
    // Put back before the chest opens, so that this copy does not overwrite what a chest may add
    // to the money.
    game.money = purse;
    // The chest is opened by the chests; while nothing serves them the milestone waits.
    if (n >= 6 && !isRewardThird && rt.statics<ChestRewards>().OpenChestType()) isRewardThird = paid = true;
    if (paid) requestSave();
    showMilestones(n);
}

bool Quests::claim(Quest& c) {
    if (c.position < 0 || static_cast<std::size_t>(c.position) >= kCards) return false;
    const auto position = static_cast<std::size_t>(c.position);
    // isComplete is set by finishedCards, not here, so a card must have been counted on the board
    // first. Either taken flag blocks a second payment.
    if (!c.isComplete || c.isTaken || cardTaken[position]) return false;
    GameInfo& game = gameContext(runtime()).get<GameInfo>();
    Money purse = game.money;
    purse.add(c.questInfo.isGold ? &Money::gold : &Money::ore, BigNum(c.questInfo.reward()));
    game.money = purse;
    c.isTaken = true;
    cardTaken[position] = true;
    // Comes after cardTaken is set, since SetInfo copies isTaken from it.
    c.SetInfo();
    requestSave();
    return true;
}

void Quests::afterLoad() {
    // A partial or repeated deal is dropped whole; a shown board draws a new one at once, a hidden
    // one when it is next loaded.
    if (!hasDeal()) questTypes.clear();
    if (boardShown_) {
        LoadBoard();
        CheckTimerQuests();
    }
}

// The call names the namespace because this method hides the free function of the same name.
void Quests::requestSave() {
    // Saved at once, so a reward and the flag that it was taken reach the store together.
    tenfold::requestSave(runtime());
}

}  // namespace tenfold
