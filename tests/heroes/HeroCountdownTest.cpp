// A hero killed in the daily boss fight stays dead for its countdown, which runs in its row, goes on
// while the game is closed, and can be cut short for gold.
#include "HeroListFixture.h"
#include "devtools/GameState.h"

namespace tenfold::testing {
namespace {

class HeroCountdown : public HeroListFixture {
public:
    // Hero 2 hired and dead with `seconds` to go, saved, and the game started again.
    void deadAtTheNextStart(int seconds) {
        start();
        std::string error;
        ASSERT_TRUE(devtools::applySet(
            rt(),
            nlohmann::json::parse(R"({"simpleHeroes": 2, "heroes": [{"slot": 2, "lvlNow": 5, "isDead": true,
                                                              "deadCallDown": )" +
                                  std::to_string(seconds) + "}]}"),
            error))
            << error;
        restart();
    }
};

TEST_F(HeroCountdown, ADeadHeroStaysDeadAtTheNextStartUntilItsCountdownEnds) {
    deadAtTheNextStart(100);
    rt().runFor(3.0);  // the rows took their countdown only once the store was read, at 1 s
    EXPECT_TRUE(hero(2).isDead);
    EXPECT_GE(hero(2).deadCallDown, 94);  // the time the game was closed and three checks
    EXPECT_LE(hero(2).deadCallDown, 99);
    openList();
    EXPECT_TRUE(shown(rowPath(2, "Respawn")));
    EXPECT_TRUE(shown(rowPath(2, "Timer")));
    EXPECT_FALSE(shown(rowPath(2, "Buy")));
    EXPECT_EQ(text(rowPath(2, "Timer/Time")), "00:01:" + std::to_string(hero(2).deadCallDown - 60));
    EXPECT_EQ(Damage::values(rt()).DPS, BigNum(0)) << "a dead hero adds nothing";

    rt().runFor(100.0);
    EXPECT_FALSE(hero(2).isDead);
    EXPECT_EQ(hero(2).deadCallDown, 0);
    EXPECT_FALSE(shown(rowPath(2, "Respawn")));
    EXPECT_TRUE(shown(rowPath(2, "Buy")));
    EXPECT_GT(Damage::values(rt()).DPS, BigNum(0));
}

TEST_F(HeroCountdown, ARowShownBeforeTheLoadTakesTheLoadedCountdown) {
    deadAtTheNextStart(100);
    rt().runFor(0.5);
    openList();  // before the store is read at 1 s
    rt().runFor(2.5);
    EXPECT_TRUE(hero(2).isDead);
    EXPECT_GE(hero(2).deadCallDown, 94);
}

TEST_F(HeroCountdown, TheCountdownRunsOnWhileTheGameIsClosed) {
    deadAtTheNextStart(100);
    rt().runFor(3.0);
    session->quit();
    session->setClockWhileClosed(rt().deviceClock().now() + TimeSpan::seconds(60));
    restart();
    rt().runFor(3.0);
    EXPECT_TRUE(hero(2).isDead);
    EXPECT_LE(hero(2).deadCallDown, 37);
    EXPECT_GE(hero(2).deadCallDown, 33);
}

TEST_F(HeroCountdown, RespawnCostsTwentyGoldOnceAndNeedsADeadHero) {
    deadAtTheNextStart(3600);
    rt().runFor(3.0);
    openList();
    setCurrency(&Money::gold, 19);
    ASSERT_TRUE(press(rowPath(2, "Respawn")));
    EXPECT_TRUE(hero(2).isDead);
    EXPECT_EQ(gold(), BigNum(19));

    setCurrency(&Money::gold, 45);
    ASSERT_TRUE(press(rowPath(2, "Respawn")));
    EXPECT_FALSE(hero(2).isDead);
    EXPECT_EQ(hero(2).deadCallDown, 0);
    EXPECT_EQ(gold(), BigNum(25));
    EXPECT_FALSE(shown(rowPath(2, "Respawn"))) << "the button goes at once";
    row(2).RespawnHero();  // a second tap that reached the row anyway
    EXPECT_EQ(gold(), BigNum(25));

    rt().runFor(1.0);  // the next check gives the row back
    EXPECT_TRUE(shown(rowPath(2, "Buy")));
    EXPECT_FALSE(shown(rowPath(2, "Timer")));
    EXPECT_GT(Damage::values(rt()).DPS, BigNum(0));
}

TEST_F(HeroCountdown, ANewCountdownReplacesTheRunningOne) {
    deadAtTheNextStart(100);
    rt().runFor(3.0);
    std::string error;
    ASSERT_TRUE(devtools::applySet(
        rt(), nlohmann::json::parse(R"({"heroes": [{"slot": 2, "deadCallDown": 5000}]})"), error))
        << error;
    rt().runFor(2.0);
    EXPECT_TRUE(hero(2).isDead);
    EXPECT_GE(hero(2).deadCallDown, 4997);
}

}  // namespace
}  // namespace tenfold::testing
