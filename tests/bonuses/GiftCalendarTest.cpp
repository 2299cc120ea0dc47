// The daily gift calendar as the player takes it: the first day, the next one at midnight, days
// missed, the end of the calendar, and what each kind of gift gives.
#include "bonuses/DailyGift.h"
#include "bonuses/RewardsSession.h"
#include "core/ChestRewards.h"

namespace tenfold::testing {
namespace {

// Plays the gift calendar through its panel against a clock that each test sets when it opens the
// game. The calendar's state lies in preferences: the number of gifts taken, whether the current
// one is taken, and when the next one opens. Tests either take gifts and let time pass or write
// those keys themselves, then open the panel to see the result. Taking a gift changes the purse,
// the heroes or the chests, and stamps the keys.
constexpr const char* kGiftPanel = "Canvas/Panels/Gifts";

// Helpers that address the panel by day number, from 1 as the player sees it.
class GiftCalendarTest : public RewardsSession {
public:
    // Left empty so that no game starts before the test picks its time with open().
    void SetUp() override {}
    void openPanel() {
        ASSERT_TRUE(press("Canvas/Fight/Gifts"));
        ASSERT_TRUE(shown(kGiftPanel));
    }
    // Used after a test changes the stored keys, so that the panel is opened on the new values.
    void reopenPanel() {
        ASSERT_TRUE(press(std::string(kGiftPanel) + "/Close"));
        openPanel();
    }
    // False when the button is hidden or greyed, so it also serves to check that a gift cannot be
    // taken.
    bool take() { return press(std::string(kGiftPanel) + "/Take"); }
    std::string day(int n, const std::string& part) {
        return std::string(kGiftPanel) + "/Days/Day" + std::to_string(n) + "/" + part;
    }
    bool today(int n) { return find(day(n, "Today"))->getComponent<Toggle>()->isOn; }
    // Day 1 is entry 0. at() throws for a day outside the calendar.
    const Gift& gift(int n) { return rt().statics<GiftCalendar>().gifts.at(static_cast<std::size_t>(n - 1)); }
    // The purse's amount of the currency the authored gift of day n gives.
    BigNum purseOfGift(int n) {
        // The position in this list is the gift's currencyId, 0 for gold up to 6 for
        // entitiesInactive, so reordering it would read the wrong purse. The index is not checked:
        // the gift must be of the Currency kind, which tests assert first.
        static constexpr SafeBigInt Money::*kCurrencies[] = {
            &Money::gold,  &Money::ore,      &Money::silver,          &Money::entitie,
            &Money::ether, &Money::entities, &Money::entitiesInactive};
        return purse(kCurrencies[gift(n).currencyId]);
    }
    int secondsLeft() {
        return std::stoi(text(std::string(kGiftPanel) + "/Timer/Hours")) * 3600 +
               std::stoi(text(std::string(kGiftPanel) + "/Timer/Minutes")) * 60 +
               std::stoi(text(std::string(kGiftPanel) + "/Timer/Seconds"));
    }
};

TEST_F(GiftCalendarTest, TheFirstDayIsOpenAtOnceAndAGiftTakenAt2359OpensTheNextAtMidnight) {
    // Two seconds before 23:59, which opening the game and the panel use up. That is why the
    // countdown below reads about 60.
    open(at(2026, 12, 23, 23, 58, 58));
    openPanel();
    EXPECT_TRUE(shown(std::string(kGiftPanel) + "/Take"));
    EXPECT_TRUE(today(1));
    EXPECT_FALSE(shown(day(1, "Locked")));
    EXPECT_TRUE(shown(day(2, "Locked")));
    EXPECT_EQ(text(day(1, "Amount")), "x10");

    ASSERT_TRUE(take());
    EXPECT_EQ(purse(&Money::gold), 10);
    EXPECT_EQ(prefs().getInt(DailyGift::kDayKey), 1);
    EXPECT_EQ(prefs().getInt(DailyGift::kTakenKey), 1);
    EXPECT_EQ(prefs().getString(DailyGift::kRestartKey), "2026-12-24 00:00:00");
    EXPECT_FALSE(shown(std::string(kGiftPanel) + "/Take"));
    EXPECT_TRUE(shown(std::string(kGiftPanel) + "/Timer"));
    EXPECT_NEAR(secondsLeft(), 60, 1);
    EXPECT_FALSE(today(1));
    EXPECT_FALSE(shown(day(1, "Locked")));  // taken

    // About two seconds short of midnight, so the gift must still be closed.
    rt().runFor(58);
    EXPECT_FALSE(shown(std::string(kGiftPanel) + "/Take"));
    EXPECT_FALSE(take());  // hidden: nothing happens
    rt().runFor(3.5);      // midnight, seen at the countdown's next second
    EXPECT_TRUE(shown(std::string(kGiftPanel) + "/Take"));
    EXPECT_TRUE(today(2));
    ASSERT_EQ(gift(2).kind, Gift::Kind::Currency);
    const BigNum before = purseOfGift(2);
    ASSERT_TRUE(take());
    EXPECT_EQ(purseOfGift(2), before + BigNum(gift(2).currencyCount));
}

TEST_F(GiftCalendarTest, DaysMissedLeaveTheNextGiftInPlace) {
    open(at(2026, 12, 23, 12));
    openPanel();
    ASSERT_TRUE(take());
    // Four days later the calendar still offers day 2, because it moves on by gifts taken and not
    // by days passed.
    reopenAt(at(2026, 12, 27, 9));
    openPanel();
    EXPECT_TRUE(today(2));
    EXPECT_FALSE(today(3));
    ASSERT_EQ(gift(2).kind, Gift::Kind::Currency);
    const BigNum before = purseOfGift(2);
    ASSERT_TRUE(take());
    EXPECT_EQ(purseOfGift(2), before + BigNum(gift(2).currencyCount));
    EXPECT_EQ(prefs().getInt(DailyGift::kDayKey), 2);
}

TEST_F(GiftCalendarTest, TheEndOfTheCalendarOffersNothingMore) {
    open(at(2026, 12, 23, 12));
    // Fourteen gifts taken is the whole calendar. The taken flag is cleared so that a pending
    // countdown is not what hides the button.
    prefs().setInt(DailyGift::kDayKey, 14);
    prefs().setInt(DailyGift::kTakenKey, 0);
    openPanel();
    EXPECT_TRUE(shown(std::string(kGiftPanel) + "/Done"));
    EXPECT_FALSE(shown(std::string(kGiftPanel) + "/Take"));
    EXPECT_FALSE(shown(std::string(kGiftPanel) + "/Timer"));
    const Money before = game().money;
    // The button is hidden, so the method is called directly: it must give nothing and leave the
    // day at 14.
    gameContext(rt()).runtime().findComponent<DailyGift>()->TakeGift();
    EXPECT_EQ(purse(&Money::gold), static_cast<BigNum>(before.gold));
    EXPECT_EQ(prefs().getInt(DailyGift::kDayKey), 14);
    // A stored day past the calendar reads as its end.
    prefs().setInt(DailyGift::kDayKey, 99);
    reopenPanel();
    EXPECT_TRUE(shown(std::string(kGiftPanel) + "/Done"));
}

TEST_F(GiftCalendarTest, AHeroGiftKeepsTheLevelOfAnOwnedHero) {
    open(at(2026, 12, 23, 12));
    game().Heroes.at(52).lvlNow = 40;
    prefs().setInt(DailyGift::kDayKey, 6);  // day 7: the red dragon
    openPanel();
    const BigNum dpsBefore = damage().DPS;
    ASSERT_TRUE(take());
    // The gift marks the hero as bought but keeps its level 40. Hero 55 below, not owned before,
    // starts at level 1.
    EXPECT_EQ(game().Heroes.at(52).lvlNow, 40);
    EXPECT_TRUE(game().Heroes.at(52).isBoughtDonate);
    EXPECT_GT(damage().DPS, dpsBefore);  // recounted at once

    prefs().setInt(DailyGift::kDayKey, 13);  // day 14: a god the player does not own
    // Clears the flag left by the gift just taken. Otherwise day 14 would wait for the next
    // midnight.
    prefs().setInt(DailyGift::kTakenKey, 0);
    reopenPanel();
    ASSERT_TRUE(take());
    EXPECT_EQ(game().Heroes.at(55).lvlNow, 1);
    EXPECT_TRUE(game().Heroes.at(55).isBoughtDonate);
}

TEST_F(GiftCalendarTest, AChestGiftOfSeveralOpensThemAll) {
    open(at(2026, 12, 23, 12));
    int opened = 0;
    Connection count = rt().statics<ChestRewards>().openChest.connect([&] { ++opened; });
    // If no day gave several chests, gift(n) would throw past the last day, so the search cannot
    // run on for ever.
    int n = 1;  // the first day that gives more than one chest
    while (gift(n).kind != Gift::Kind::Chest || gift(n).chestCount < 2) ++n;
    // With n - 1 gifts taken, day n is the one on offer.
    prefs().setInt(DailyGift::kDayKey, n - 1);
    openPanel();
    EXPECT_EQ(text(day(n, "Amount")), "x" + std::to_string(gift(n).chestCount));
    ASSERT_TRUE(take());
    EXPECT_EQ(opened, gift(n).chestCount);
}

TEST_F(GiftCalendarTest, NothingIsTakenOrStampedBeforeTheNetworkClockAnswers) {
    // No network time is given, so the calendar cannot tell which day it is.
    open(std::nullopt);
    openPanel();
    EXPECT_FALSE(take());  // greyed
    rt().findComponent<DailyGift>()->TakeGift();
    EXPECT_EQ(purse(&Money::gold), 0);
    // Checks that the keys are absent, since reading them could return a default that looks like a
    // stored value.
    EXPECT_FALSE(prefs().hasKey(DailyGift::kDayKey));
    EXPECT_FALSE(prefs().hasKey(DailyGift::kRestartKey));
}

}  // namespace
}  // namespace tenfold::testing
