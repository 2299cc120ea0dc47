// The floor map: its blocks and paging for best levels 9, 60 and 150, its doors, jumps that start
// the fight at enemy 1 (and end a boss timer), and the typed level, which takes a plain whole
// number from 1 to the stored best level only.
#include <gtest/gtest.h>

#include "combat/Attack.h"
#include "goals/ProgressInfo.h"
#include "navigation/Map.h"
#include "platform/PrefStore.h"
#include "training/TutorialSession.h"

namespace tenfold::testing {
namespace {

using Blocks = std::vector<std::int32_t>;

// Runs each test in a full game session, reaching the map through its tab and its buttons by their
// scene paths. SetUp checks the session before using it, then lets the game run for 2 s so that
// the start is over.
class MapTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(game.session);
        game.wait(2);
    }
    // Opens the map from its tab with a best level of `best`.
    Map& open(std::int32_t best) {
        FightCounters& c = Attack::counters(game.rt());
        // The best level goes into both the live counters and the stored preferences before the
        // tab is pressed, so the map opens with the two in agreement.
        c.lvlMax = best;
        game.rt().prefs().setInt("lvlMax", best);
        EXPECT_TRUE(game.press("Canvas/Tabs/Map"));
        Map* map = game.rt().findComponent<Map>();
        EXPECT_TRUE(map && map->isActive());
        return *map;
    }
    bool shown(const char* button) { return game.shown(std::string("Canvas/Panels/Map/") + button); }

    TutorialSession game{1};
};

// A block holds ten doors, and index i of block 0 is level i + 1. With a best level of 9, indexes
// 0 to 8 are open and index 9, level 10, is closed. Block 0 is the sole block, so neither paging
// button shows.
TEST_F(MapTest, BestLevelNineShowsOneBlockWithNineOpenDoorsAndNoPaging) {
    Map& map = open(9);
    EXPECT_EQ(map.shownBlocks(), Blocks{0});
    auto* pack = game.rt().find("Canvas/Panels/Map/Blocks/Block0")->getComponent<FloorPack>();
    ASSERT_TRUE(pack);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(pack->isOpen[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(pack->isOpen[9]);
    EXPECT_EQ(pack->DoorNumbers[9]->text, "10");
    EXPECT_EQ(pack->Doors[9]->picture, pack->DoorClose);
    EXPECT_FALSE(shown("Next"));
    EXPECT_FALSE(shown("Last"));
}

// The top block is the best level divided by ten: 60 / 10 = 6, whose first door is level 61. Six
// blocks fit on a page, so 6 down to 1 are shown and block 0 is left for the way down.
TEST_F(MapTest, BestLevelSixtyShowsBlocksSixDownToOneWithTheWayDown) {
    Map& map = open(60);
    // The extra parentheses keep the commas of the list from being read as separate macro
    // arguments.
    EXPECT_EQ(map.shownBlocks(), (Blocks{6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(shown("Last"));
    EXPECT_FALSE(shown("Next"));
}

// A press moves the page by five blocks while a page shows six, so neighbouring pages share one:
// 15 to 10, then 10 to 5, then 5 to 0. The button for a direction is hidden once its end is
// reached.
TEST_F(MapTest, PagingDownAndUpAgainLosesNoPress) {
    Map& map = open(150);
    EXPECT_EQ(map.shownBlocks(), (Blocks{15, 14, 13, 12, 11, 10}));
    ASSERT_TRUE(game.press("Canvas/Panels/Map/Last"));
    EXPECT_EQ(map.shownBlocks(), (Blocks{10, 9, 8, 7, 6, 5}));
    EXPECT_TRUE(shown("Next"));
    ASSERT_TRUE(game.press("Canvas/Panels/Map/Last"));
    EXPECT_EQ(map.shownBlocks(), (Blocks{5, 4, 3, 2, 1, 0}));
    EXPECT_FALSE(shown("Last"));
    // The first press up shows the page above at once, whatever the direction was before.
    ASSERT_TRUE(game.press("Canvas/Panels/Map/Next"));
    EXPECT_EQ(map.shownBlocks(), (Blocks{10, 9, 8, 7, 6, 5}));
    EXPECT_TRUE(shown("Last"));
    ASSERT_TRUE(game.press("Canvas/Panels/Map/Last"));
    EXPECT_EQ(map.shownBlocks(), (Blocks{5, 4, 3, 2, 1, 0}));
    ASSERT_TRUE(game.press("Canvas/Panels/Map/Next"));
    ASSERT_TRUE(game.press("Canvas/Panels/Map/Next"));
    EXPECT_EQ(map.shownBlocks(), (Blocks{15, 14, 13, 12, 11, 10}));
    EXPECT_FALSE(shown("Next"));
    // The replaced pages are given a moment to be removed. Blocks left behind would bring the
    // number of children above six.
    game.wait(0.2);
    EXPECT_EQ(game.rt().find("Canvas/Panels/Map/Blocks")->children().size(), 6u) << "old pages are gone";
}

// A door's level is its block times ten plus its number: 4 * 10 + 3 = 43.
TEST_F(MapTest, DoorThreeOfBlockFourStartsLevelFortyThreeAtTheFirstEnemy) {
    open(60);
    ASSERT_TRUE(game.press("Canvas/Panels/Map/Blocks/Block4/Door3"));
    const FightCounters& c = Attack::counters(game.rt());
    EXPECT_EQ(c.lvl, 43);
    EXPECT_EQ(c.lvlMob, 1);
    EXPECT_FALSE(game.shown("Canvas/Panels/Map")) << "the jump closes the map";
    EXPECT_EQ(game.rt().find("Canvas/Fight/Level")->getComponent<Label>()->text, "43");
}

TEST_F(MapTest, AClosedDoorDoesNothing) {
    open(45);
    auto* pack = game.rt().find("Canvas/Panels/Map/Blocks/Block4")->getComponent<FloorPack>();
    // Index 9 in block 4 is level 50, above the best level of 45. LoadLvl is called directly, past
    // the door's button, so the refusal has to come from LoadLvl itself: the level stays at 1 and
    // the map stays open.
    pack->LoadLvl(9);
    EXPECT_EQ(Attack::counters(game.rt()).lvl, 1);
    EXPECT_TRUE(game.shown("Canvas/Panels/Map"));
}

TEST_F(MapTest, AJumpAwayFromABossEndsItsTimer) {
    // This is a reference to the live counters, so the writes here change the running fight and
    // the reads at the end see its present state.
    FightCounters& c = Attack::counters(game.rt());
    c.lvl = 12;
    c.lvlMob = 10;
    auto* attack = game.rt().findComponent<Attack>();
    // UpdateHP takes up the counters just written; at enemy 10 of the level it starts the boss
    // fight, with its time bar.
    attack->UpdateHP();
    ASSERT_TRUE(game.shown("Canvas/Fight/TimeBar"));
    open(30);
    // A best level of 30 gives blocks 3 down to 0, so block 0 is on the first page. Its fifth door
    // is level 5.
    ASSERT_TRUE(game.press("Canvas/Panels/Map/Blocks/Block0/Door5"));
    EXPECT_FALSE(game.shown("Canvas/Fight/TimeBar"));
    game.wait(5);
    c.lvlMob = 4;  // the fight has moved on; a timer left running would send it back to enemy 1
    game.wait(30);
    EXPECT_EQ(c.lvl, 5);
    EXPECT_NE(c.lvlMob, 1);
}

TEST_F(MapTest, TheTypedLevelStartsThatLevel) {
    open(80);
    // run takes one JSON step on each line and returns an empty string on success, otherwise an
    // error. The text has to be typed before Go is pressed.
    ASSERT_EQ(game.run("{\"type\": {\"path\": \"Canvas/Panels/Map/Input\", \"text\": \"57\"}}\n"
                       "{\"press\": \"Canvas/Panels/Map/Go\"}"),
              "");
    EXPECT_EQ(Attack::counters(game.rt()).lvl, 57);
    EXPECT_FALSE(game.shown("Canvas/Panels/Map"));
}

// The demon event is the one chosen at first, so its counter shows without a press. Choosing the
// other event changes both the counter and the rules that Show opens.
TEST_F(MapTest, TheEventRulesShowTheCounterOfTheChosenEvent) {
    auto& progress = *game.rt().findComponent<ProgressInfo>();
    progress.demonEvent = BigNum(1500000);
    progress.entitiesEvent = BigNum(42);
    ASSERT_TRUE(game.press("Canvas/Fight/Events"));
    // The label is held by reference, so the second comparison reads the text as it is after the
    // press.
    const Label& stat = *game.rt().find("Canvas/Events/EventRules/Box/Stat")->getComponent<Label>();
    // Large counters are shortened: 1,500,000 is written as 1.5 with the suffix m, while 42 stays
    // as it is.
    EXPECT_EQ(stat.text, "1.5m");
    ASSERT_TRUE(game.press("Canvas/Events/EventRules/Box/Entities"));
    EXPECT_EQ(stat.text, "42");
    ASSERT_TRUE(game.press("Canvas/Events/EventRules/Box/Show"));
    EXPECT_TRUE(game.shown("Canvas/Events/EventRules/Box/EntitiesRules"));
    EXPECT_FALSE(game.shown("Canvas/Events/EventRules/Box/DemonRules"));
}

TEST_F(MapTest, TheSetStepReachesTheSoundSwitchesAndTheStartUpFlags) {
    ASSERT_EQ(game.run("{\"set\": {\"sound\": {\"music\": 0}, \"startup\": {\"isFirstStart\": 0}}}"), "");
    float db = 0;
    ASSERT_TRUE(game.rt().mixer().getFloat("Music", db));
    EXPECT_EQ(db, -80.0f);
    // The fallback is 1, so reading 0 proves that the step stored the flag.
    EXPECT_EQ(game.rt().prefs().getInt("isFirstStart", 1), 0);
    // A switch takes 0 or 1; another number makes the step return an error.
    EXPECT_NE(game.run("{\"set\": {\"sound\": {\"music\": 2}}}"), "");
}

TEST(MapLevelText, OnlyAPlainWholeNumberUpToTheBestLevelStartsALevel) {
    EXPECT_EQ(MapLevelOfText("1", 80), 1);
    EXPECT_EQ(MapLevelOfText("80", 80), 80);
    // Leading zeros are allowed and do not change the value.
    EXPECT_EQ(MapLevelOfText("007", 80), 7);
    EXPECT_EQ(MapLevelOfText("2147483647", 2147483647), 2147483647);
    // The text has to be ASCII digits from end to end: signs, spaces, fractions, exponents and
    // hexadecimal are refused and not cut down to their leading digits. 0 and 81 are well formed
    // but fall outside 1 to 80.
    for (const char* bad :
         {"", "0", "-3", "81", "+5", "5 ", " 5", "1 0", "4.0", "1e2", "abc", "5a", "0x10", "\xd9\xa3"})
        EXPECT_EQ(MapLevelOfText(bad, 80), std::nullopt) << "'" << bad << "'";
    // With the largest 32-bit value as the best level, these fail for overflow. 4294967297 is 2^32
    // + 1, which would pass as level 1 if it were cut to 32 bits.
    for (const char* beyond : {"2147483648", "4294967297", "99999999999"})
        EXPECT_EQ(MapLevelOfText(beyond, 2147483647), std::nullopt) << beyond;
}

}  // namespace
}  // namespace tenfold::testing
