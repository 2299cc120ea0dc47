// The quest board as the player meets it: the deal, the cards and their rewards, the milestones,
// the countdown to the next deal and the paid re-deal, and the deal kept across a restart.
#include <set>

#include "goals/GoalsSession.h"
#include "localization/LocalizationManager.h"
#include "persistence/NetworkClock.h"

namespace tenfold::testing {
namespace {

constexpr const char* kBoard = "Canvas/Panels/Quests";
const std::string kCards = std::string(kBoard) + "/Cards/Card";

// Card positions 0..5 get the records of the first six action counters.
const std::vector<std::int32_t> kFightDeal = {0, 1, 2, 3, 4, 5};
// Finishes the first `n` cards of kFightDeal (targets 300 taps, 50 crits, 100 kills, 10 bosses, 5 and 5
// chests).
void finishCards(QuestsLog& log, int n) {
    const std::int32_t targets[6] = {300, 50, 100, 10, 5, 5};
    for (int i = 0; i < 6; ++i) log.counter(static_cast<std::size_t>(i)) = i < n ? targets[i] : 0;
}

class QuestBoardTest : public GoalsSession {};

TEST_F(QuestBoardTest, EveryDealHoldsSixDifferentQuestTypes) {
    // The start dealt one; every re-deal draws six new ones from the same ten.
    std::set<std::int32_t> seenTypes;
    for (int deal = 0; deal < 40; ++deal) {
        if (deal > 0) {
            ASSERT_TRUE(board().SetQuests());
        }
        ASSERT_EQ(board().questTypes.size(), 6u);
        const std::set<std::int32_t> distinct(board().questTypes.begin(), board().questTypes.end());
        EXPECT_EQ(distinct.size(), 6u);
        for (std::int32_t t : board().questTypes) {
            EXPECT_GE(t, 0);
            EXPECT_LT(t, 10);
            seenTypes.insert(t);
        }
    }
    EXPECT_EQ(seenTypes.size(), 10u) << "every quest type turns up over forty deals";
}

TEST_F(QuestBoardTest, TheOverallProgressCountsFinishedCardsWithTheLanguagesDecimalSeparator) {
    deal(kFightDeal);
    const struct {
        int finished;
        int language;
        const char* text;
        float slider;
    } cases[] = {{0, 0, "0/100", 0},
                 {1, 0, "16.67/100", 1 / 6.0f},
                 {1, 1, "16,67/100", 1 / 6.0f},
                 {2, 0, "33.33/100", 2 / 6.0f},
                 {6, 1, "100,00/100", 1}};
    for (const auto& c : cases) {
        LocalizationManager::ChooseLanguage(rt(), c.language);
        finishCards(counters(), c.finished);  // ascending: a card stays finished within its deal
        reopenBoard();
        EXPECT_EQ(text(std::string(kBoard) + "/Progress/Bar/Text"), c.text) << c.finished;
        EXPECT_FLOAT_EQ(object(std::string(kBoard) + "/Progress/Bar")->getComponent<Slider>()->value,
                        c.slider);
    }
}

TEST_F(QuestBoardTest, ACardShowsItsProgressThenItsRewardThenThatItWasTaken) {
    deal(kFightDeal);
    counters().clickCount = 120;
    ASSERT_TRUE(openBoard());
    const std::string tap = kCards + "1";
    EXPECT_EQ(text(tap + "/Progress/Text"), "120/300");
    EXPECT_TRUE(shown(tap + "/Progress"));
    EXPECT_FALSE(shown(tap + "/Take"));
    EXPECT_FALSE(press(tap + "/Take"));

    // Counters that move while the board is open leave the cards as they were.
    counters().clickCount = 300;
    rt().runFor(1.0);
    EXPECT_EQ(text(tap + "/Progress/Text"), "120/300");

    reopenBoard();
    EXPECT_FALSE(shown(tap + "/Progress"));
    EXPECT_TRUE(shown(tap + "/Take/Gold"));
    EXPECT_FALSE(shown(tap + "/Take/Ore"));
    EXPECT_EQ(text(tap + "/Take/Gold/Amount"), "5");
    setGold(0);
    EXPECT_TRUE(press(tap + "/Take"));
    EXPECT_EQ(gold(), 5);
    EXPECT_FALSE(shown(tap + "/Take"));
    EXPECT_TRUE(shown(tap + "/Done"));
    // Taken once in a deal: the card pays nothing more, also after the board is shown again.
    reopenBoard();
    EXPECT_FALSE(press(tap + "/Take"));
    EXPECT_EQ(gold(), 5);

    // An ore quest pays ore; its description tells what it asks and pays.
    counters().critCount = 50;
    reopenBoard();
    const std::string crit = kCards + "2";
    EXPECT_TRUE(shown(crit + "/Take/Ore"));
    ASSERT_TRUE(press(crit + "/Icon"));
    EXPECT_EQ(text(std::string(kBoard) + "/Description/Text"), "Land critical hits");
    EXPECT_EQ(text(std::string(kBoard) + "/Description/Progress"), "50/50");
    EXPECT_EQ(text(std::string(kBoard) + "/Description/RewardAmount"), "15");
    EXPECT_TRUE(press(crit + "/Take"));
    EXPECT_EQ(ore(), 15);
}

TEST_F(QuestBoardTest, MilestonesPayWhatIsReachedAndTheChestWaitsForTheChests) {
    RecordingChests chests(rt());
    deal(kFightDeal);
    finishCards(counters(), 1);
    ASSERT_TRUE(openBoard());
    EXPECT_FALSE(press(std::string(kBoard) + "/Progress/Claim")) << "greyed below two finished cards";
    board().GetReward();  // even when called, nothing is paid
    EXPECT_EQ(gold(), 0);

    finishCards(counters(), 4);
    reopenBoard();
    ASSERT_TRUE(press(std::string(kBoard) + "/Progress/Claim"));
    EXPECT_EQ(gold(), 15);
    EXPECT_EQ(ore(), 25);
    EXPECT_EQ(chests.opened, 0);
    EXPECT_TRUE(board().isRewardFirst && board().isRewardSecond && !board().isRewardThird);
    EXPECT_FALSE(press(std::string(kBoard) + "/Progress/Claim")) << "nothing waits any more";

    finishCards(counters(), 6);
    reopenBoard();
    ASSERT_TRUE(press(std::string(kBoard) + "/Progress/Claim"));
    EXPECT_EQ(chests.opened, 1);
    EXPECT_EQ(gold(), 15);
    EXPECT_EQ(ore(), 25);
    board().GetReward();
    EXPECT_EQ(chests.opened, 1);
}

TEST_F(QuestBoardTest, WithoutTheChestsTheLastMilestoneWaitsUntaken) {
    rt().statics<ChestRewards>() =
        ChestRewards{};  // nothing serves the chests: the game's service is cut off
    deal(kFightDeal);
    finishCards(counters(), 6);
    ASSERT_TRUE(openBoard());
    ASSERT_TRUE(press(std::string(kBoard) + "/Progress/Claim"));
    EXPECT_EQ(gold(), 15);
    EXPECT_FALSE(board().isRewardThird);
    EXPECT_FALSE(press(std::string(kBoard) + "/Progress/Claim"));

    // Once something serves the chests the milestone can be taken.
    RecordingChests chests(rt());
    reopenBoard();
    EXPECT_TRUE(press(std::string(kBoard) + "/Progress/Claim"));
    EXPECT_EQ(chests.opened, 1);
    EXPECT_TRUE(board().isRewardThird);
}

TEST_F(QuestBoardTest, TheCountdownShowsHoursMinutesAndSecondsLeft) {
    const DateTime now = *networkNow(rt());
    board().restartTime = now + TimeSpan::seconds(3 * 3600 + 5 * 60 + 10);
    ASSERT_TRUE(openBoard());
    rt().runFor(1.0);  // the first tick, a second later
    EXPECT_EQ(text(std::string(kBoard) + "/Timer/Hours"), "03");
    EXPECT_EQ(text(std::string(kBoard) + "/Timer/Minutes"), "05");
    EXPECT_EQ(text(std::string(kBoard) + "/Timer/Seconds"), "09");
    // Hidden, the countdown stops; shown again, it counts from the network clock.
    closeBoard();
    rt().runFor(10.0);
    EXPECT_EQ(text(std::string(kBoard) + "/Timer/Seconds"), "09");
}

TEST_F(QuestBoardTest, AnExpiredDealIsReplacedByTheCountdownOnScreen) {
    deal(kFightDeal);
    counters().clickCount = 300;
    board().cardTaken[0] = true;
    board().isRewardFirst = true;
    const DateTime now = *networkNow(rt());
    board().restartTime = now + TimeSpan::seconds(2);
    ASSERT_TRUE(openBoard());
    rt().runFor(3.2);
    EXPECT_EQ(counters().clickCount, 0);
    EXPECT_FALSE(board().cardTaken[0]);
    EXPECT_FALSE(board().isRewardFirst);
    EXPECT_GE(*board().restartTime, now + TimeSpan::seconds(4 * 3600));
    // The labels show the new deal's four hours, never a time below zero.
    EXPECT_EQ(text(std::string(kBoard) + "/Timer/Hours"), "04");
    EXPECT_EQ(text(std::string(kBoard) + "/Timer/Minutes"), "00");
}

TEST_F(QuestBoardTest, ARedealCostsTwentyGoldAndStartsEveryCardAgainWithinTheSameFourHours) {
    deal(kFightDeal);
    finishCards(counters(), 2);
    ASSERT_TRUE(openBoard());
    ASSERT_TRUE(press(kCards + "1/Take"));
    ASSERT_TRUE(press(std::string(kBoard) + "/Progress/Claim"));
    setGold(19);
    const auto before = board().questTypes;
    EXPECT_TRUE(press(std::string(kBoard) + "/Timer/Redeal"));
    EXPECT_EQ(gold(), 19) << "too little gold: nothing happens";
    EXPECT_EQ(board().questTypes, before);

    setGold(25);
    ASSERT_TRUE(press(std::string(kBoard) + "/Timer/Redeal"));
    EXPECT_EQ(gold(), 5);
    for (std::size_t i = 0; i < QuestsLog::kKeys.size(); ++i) EXPECT_EQ(counters().counter(i), 0);
    for (int i = 0; i < 6; ++i) {
        const std::string c = kCards + std::to_string(i + 1);
        EXPECT_TRUE(shown(c + "/Progress")) << c;
        EXPECT_EQ(text(c + "/Progress/Text").substr(0, 2), "0/") << c;
        EXPECT_FALSE(shown(c + "/Done")) << c;
        EXPECT_FALSE(board().cardTaken[static_cast<std::size_t>(i)]);
    }
    EXPECT_TRUE(board().isRewardFirst) << "paid in this deal's four hours already";
    EXPECT_EQ(text(std::string(kBoard) + "/Progress/Bar/Text"), "0/100");
    EXPECT_EQ(text(std::string(kBoard) + "/Timer/Hours"), "03") << "the four hours run on";
    // Saved at once: the store holds the new purse and the fresh deal.
    EXPECT_EQ(rt().prefs().getInt("QuestIsTaken1"), 0);
    EXPECT_EQ(rt().prefs().getInt("Quest1"), board().questTypes[0]);
}

TEST_F(QuestBoardTest, TheDealAndItsTakenCardsSurviveAQuitWithinTheDeal) {
    deal(kFightDeal);
    counters().clickCount = 300;
    counters().critCount = 7;
    ASSERT_TRUE(openBoard());
    ASSERT_TRUE(press(kCards + "1/Take"));
    const auto types = board().questTypes;
    const auto restartAt = board().restartTime;

    restart();
    EXPECT_EQ(board().questTypes, types);
    EXPECT_EQ(board().restartTime, restartAt);
    EXPECT_EQ(counters().clickCount, 300);
    EXPECT_EQ(counters().critCount, 7);
    ASSERT_TRUE(openBoard());
    EXPECT_TRUE(shown(kCards + "1/Done"));
    EXPECT_FALSE(press(kCards + "1/Take"));
    EXPECT_EQ(text(kCards + "2/Progress/Text"), "7/50");
}

TEST_F(QuestBoardTest, TheCountersGoIntoTheRegularSave) {
    counters().clickCount = 42;
    counters().timeScrollerCount = 2;
    rt().runFor(5.5);  // the five-second save, no quit
    EXPECT_EQ(rt().prefs().getInt("clickCount"), 42);
    EXPECT_EQ(rt().prefs().getInt("timeScrollerCount"), 2);
}

TEST_F(QuestBoardTest, ClaimedCardsStayClaimedWhenTheGameQuitsBeforeItLoaded) {
    deal(kFightDeal);
    counters().clickCount = 300;
    ASSERT_TRUE(openBoard());
    ASSERT_TRUE(press(kCards + "1/Take"));
    ASSERT_EQ(rt().prefs().getInt("QuestIsTaken1"), 1);

    // A start that quits before its load (1 s) writes nothing over the claimed card.
    std::string error;
    ASSERT_TRUE(session->restart(error)) << error;
    rt().runFor(0.5);
    ASSERT_TRUE(session->restart(error)) << error;
    rt().runFor(4.0);
    EXPECT_TRUE(board().cardTaken[0]);
    EXPECT_EQ(counters().clickCount, 300);
    ASSERT_TRUE(openBoard());
    EXPECT_FALSE(press(kCards + "1/Take"));
}

TEST_F(QuestBoardTest, ARewardAndItsTakenFlagReachTheStoreTogetherAtOnce) {
    deal(kFightDeal);
    finishCards(counters(), 4);
    setGold(0);
    ASSERT_TRUE(openBoard());
    ASSERT_TRUE(press(kCards + "1/Take"));
    // The frame of the press has committed: no need to wait for the five-second save.
    auto stored = [this](const char* key) { return rt().prefs().getInt(key); };
    EXPECT_EQ(stored("QuestIsTaken1"), 1);
    EXPECT_EQ(stored("clickCount"), 300);
    ASSERT_TRUE(press(std::string(kBoard) + "/Progress/Claim"));
    EXPECT_EQ(stored("QuestIsRewardFirst"), 1);
    EXPECT_EQ(stored("QuestIsRewardSecond"), 1);
    // The purse went into the same save: a restart from this store has the reward.
    restart();
    EXPECT_EQ(gold(), 5 + 15);
    EXPECT_EQ(ore(), 25);
}

TEST_F(QuestBoardTest, ADamagedStoredDealIsDealtAnew) {
    const struct {
        const char* what;
        std::int32_t third;
    } cases[] = {{"a quest type outside 0..9", 12}, {"the type of another card", 0}};
    for (const auto& c : cases) {
        deal(kFightDeal);
        std::string error;
        ASSERT_TRUE(session->restart(error)) << error;
        rt().prefs().setInt("Quest3", c.third);  // damaged before this start's load
        rt().runFor(4.0);
        ASSERT_EQ(board().questTypes.size(), 6u) << c.what;
        const std::set<std::int32_t> distinct(board().questTypes.begin(), board().questTypes.end());
        EXPECT_EQ(distinct.size(), 6u) << c.what;
        EXPECT_FALSE(distinct.count(12)) << c.what;
    }
}

TEST_F(QuestBoardTest, WithoutTheNetworkClockTheCountdownWaitsAndTheRedealIsFree) {
    open(std::nullopt);
    ASSERT_TRUE(openBoard());
    EXPECT_EQ(board().questTypes.size(), 6u) << "the cards are dealt all the same";
    EXPECT_FALSE(board().restartTime);
    EXPECT_EQ(text(std::string(kBoard) + "/Timer/Hours"), "--");
    setGold(100);
    ASSERT_TRUE(press(std::string(kBoard) + "/Timer/Redeal"));
    EXPECT_EQ(gold(), 100);

    // The next start with the time service answering deals a board with its four hours.
    session->setNetworkTime(questMorning());
    restart();
    ASSERT_TRUE(board().restartTime);
    ASSERT_TRUE(openBoard());
    EXPECT_NE(text(std::string(kBoard) + "/Timer/Hours"), "--");
}

}  // namespace
}  // namespace tenfold::testing
