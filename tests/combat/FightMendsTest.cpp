// What the player saw go wrong around the fight: a boss timer that outlived its boss, an HP bar
// that showed another enemy than its text, a background that ignored the loaded level, a save
// before the load that wrote a new game over the stored one, and hit effects that stayed forever
// once the fight was hidden before they ended.
#include "combat/CombatFixture.h"
#include "combat/FonChanger.h"
#include "core/BigNumText.h"
#include "devtools/GameState.h"
#include "persistence/Simulation.h"

namespace tenfold::testing {
namespace {

class FightMendsTest : public MainSceneFixture {
public:
    Slider& hpBar() { return *rt().find("Canvas/Fight/HpBar")->getComponent<Slider>(); }
    const std::string& hpText() {
        return rt().find("Canvas/Fight/HpBar/HpText")->getComponent<Label>()->text;
    }
    void set(const char* json) {
        std::string error;
        ASSERT_TRUE(devtools::applySet(rt(), nlohmann::json::parse(json), error)) << error;
    }
};

TEST_F(FightMendsTest, MovingTheFightOffABossEndsItsTimer) {
    rt().runFor(2.0);
    set(R"({"fight": {"lvl": 200, "lvlMob": 10}})");  // a boss nobody can hurt
    attack().UpdateHP();
    ASSERT_TRUE(rt().find("Canvas/Fight/TimeBar")->activeSelf());
    rt().runFor(5.0);
    placeFight(rt(), &attack(), 200, 5);  // where a time skip ended
    EXPECT_FALSE(rt().find("Canvas/Fight/TimeBar")->activeSelf());
    rt().runFor(30.0);
    EXPECT_EQ(fight().lvlMob, 5) << "the old boss timer sent the fight back to the first enemy";
}

TEST_F(FightMendsTest, AHitEffectHiddenBeforeItsTimeIsRemovedAllTheSame) {
    rt().runFor(2.0);
    SceneObject& effects = *rt().find("Canvas/Fight/Effects");
    SceneObject& fightScreen = *rt().find("Canvas/Fight");
    tap();
    ASSERT_FALSE(effects.children().empty()) << "the tap showed no effect";
    // A window over the fight hides it in the instant after the tap, for longer than any effect
    // lasts; once the fight shows again, no effect of that tap is left on it.
    fightScreen.setActive(false);
    rt().runFor(2.0);
    fightScreen.setActive(true);
    rt().frame(1.0 / 60);
    EXPECT_TRUE(effects.children().empty()) << effects.children().size() << " effects outlived their time";
}

TEST_F(FightMendsTest, TheHpBarAndItsTextAlwaysShowTheSameEnemy) {
    rt().runFor(2.0);
    const std::int32_t mob = fight().lvlMob;
    int frames = 0;
    while (fight().lvlMob == mob && frames++ < 2000) tap();
    ASSERT_NE(fight().lvlMob, mob);
    // Through the death and the next enemy's rise: a text of 0 goes with an empty bar, and a
    // full text with a full bar once the next enemy stands.
    for (int i = 0; i < 90; ++i) {
        rt().frame(1.0 / 60);
        if (hpText() == "0") {
            EXPECT_EQ(hpBar().value, 0.0f) << "frame " << i;
        }
    }
    EXPECT_EQ(hpText(), BigNumToString(attack().enemyHPNow));
    EXPECT_FLOAT_EQ(hpBar().value, 1.0f);
}

TEST_F(FightMendsTest, TheBackgroundFollowsTheLoadedLevel) {
    rt().runFor(2.0);
    set(R"({"fight": {"lvl": 51, "lvlMax": 51}, "purse": {"silver": "100"}})");
    std::string error;
    ASSERT_TRUE(session->restart(error)) << error;
    rt().runFor(1.2);  // the load is done
    EXPECT_EQ(fight().lvl, 51);
    EXPECT_EQ(rt().find("Canvas/Background")->getComponent<Image>()->picture, "bg/1");
}

TEST_F(FightMendsTest, NothingIsSavedBeforeTheStoredGameHasLoaded) {
    rt().runFor(2.0);
    set(R"({"purse": {"gold": "500"}, "fight": {"lvl": 20, "lvlMax": 20}, "heroes": [{"slot": 1, "lvlNow": 40}]})");
    std::string error;
    ASSERT_TRUE(session->restart(error)) << error;
    // Taps kill a few level-1 enemies before the load, then the game goes to the background.
    rt().runFor(0.32);
    for (int i = 0; i < 30; ++i) tap();
    rt().sendPause(true);
    ASSERT_TRUE(session->restart(error)) << error;
    rt().runFor(2.0);
    EXPECT_EQ(static_cast<BigNum>(info().money.gold), 500);
    EXPECT_EQ(fight().lvl, 20);
    EXPECT_EQ(info().Heroes[1].lvlNow, 40);
}

TEST_F(FightMendsTest, ALevelOpenedByATapIsSavedAtOnce) {
    rt().runFor(2.0);
    int taps = 0;
    while (fight().lvl < 2 && taps++ < 2000) tap();
    ASSERT_EQ(fight().lvl, 2);
    EXPECT_EQ(rt().prefs().getInt("lvl"), 2) << "saved at the kill, not by the next five-second save";
}

}  // namespace
}  // namespace tenfold::testing
