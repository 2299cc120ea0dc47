// The tutorial as a new player meets it: the loader opens it on a first start, the hints come at
// the fifth tap, the first and the third kill and when the silver for Simon is there, each
// purchase works once (Simon twice), and the end button marks the tutorial done and leads through
// the loader into the main game.
#include <gtest/gtest.h>

#include "platform/PrefStore.h"
#include "platform/widgets/Widgets.h"
#include "training/TrainingAttack.h"
#include "training/TutorialSession.h"

namespace tenfold::testing {
namespace {

// Plays the tutorial by calling the fight component directly and letting simulated time pass
// between calls, then reads its counters and the visible widgets. The fixture starts at the loader
// and presses the welcome panel, so its tests begin before the first tap; the boss tests open
// scene 2 themselves. Progress sits in two places: fields of the component, and counters reached
// through the runtime. The component belongs to its scene, so a test that loads the scene again
// has to look it up again.
class TrainingFlowTest : public ::testing::Test {
public:
    void SetUp() override {
        // Without a session there is no runner either, and wait() would dereference null. A fatal
        // failure here also keeps the test body from running.
        ASSERT_TRUE(game.session);
        game.wait(0.5);  // the loader, then the tutorial and its fight set up
        ASSERT_EQ(game.rt().activeScene(), 2);
        attack = game.rt().findComponent<TrainingAttack>();
        ASSERT_TRUE(attack);
        game.press("Canvas/Welcome");
        game.wait(0.5);
    }
    // Taps until the enemy falls, then waits for the next one to stand.
    void kill() {
        const int kills = attack->startPlayerKill;
        // The cap of 200 taps ends the loop if the enemy never falls; a normal one needs ten, or
        // five after the upgrade.
        for (int i = 0; i < 200 && attack->startPlayerKill == kills; ++i) {
            attack->PlayerAttack();
            game.wait(1.0 / 60);
        }
        // Taps on a fallen enemy are ignored, so without this pause the caller's next taps would
        // be lost.
        game.wait(1.2);
    }
    // An object that does not exist also reads as not shown, so a false result proves something
    // only for a name that some test has seen shown.
    bool hint(const char* name) { return game.shown(std::string("Canvas/Hints/") + name); }

    TutorialSession game;
    TrainingAttack* attack = nullptr;
};

TEST_F(TrainingFlowTest, TheFifthTapSwitchesTheTapHintAndLaterTapsChangeNone) {
    EXPECT_TRUE(hint("TryToHit"));
    for (int i = 0; i < 4; ++i) attack->PlayerAttack();
    EXPECT_TRUE(hint("TryToHit"));
    EXPECT_FALSE(hint("AttackInfo"));
    attack->PlayerAttack();
    EXPECT_FALSE(hint("TryToHit"));
    EXPECT_TRUE(hint("AttackInfo"));
    // Closed first, so that seeing the hint after the next tap could only mean that tap had opened
    // it again.
    game.press("Canvas/Hints/AttackInfo/Ok");
    game.wait(1.2);
    attack->PlayerAttack();
    EXPECT_FALSE(hint("AttackInfo")) << "the sixth tap shows nothing again";
    EXPECT_FALSE(hint("TryToHit"));
}

TEST_F(TrainingFlowTest, EnemiesTakeTenTapsAtFirstAndFiveAfterTheUpgrade) {
    EXPECT_EQ(attack->enemyHP, 10);
    for (int i = 0; i < 9; ++i) attack->PlayerAttack();
    EXPECT_EQ(attack->startPlayerKill, 0);
    attack->PlayerAttack();
    EXPECT_EQ(attack->startPlayerKill, 1);
    EXPECT_EQ(attack->silver, 10);
    EXPECT_TRUE(hint("FirstKill"));
    attack->PlayerAttack();  // a tap on the fallen enemy does nothing at all
    // The counter stands at -5 after ten counted taps; counting the eleventh would have moved it.
    EXPECT_EQ(attack->startPlayerAttack, -5);
    game.wait(1.2);
    kill();
    EXPECT_FALSE(game.rt().find("Canvas/Tabs/Heroes")->getComponent<Button>()->interactable);
    kill();
    EXPECT_TRUE(game.rt().find("Canvas/Tabs/Heroes")->getComponent<Button>()->interactable)
        << "the third kill opens the hero list";
    EXPECT_TRUE(hint("UpgradeInfo"));
    attack->UpgradeHero();
    EXPECT_EQ(attack->heroDmg, 2);
    // Damage 2 against 10 HP: four taps leave 2, and the fifth makes the kill.
    for (int i = 0; i < 4; ++i) attack->PlayerAttack();
    EXPECT_EQ(attack->startPlayerKill, 3);
    attack->PlayerAttack();
    EXPECT_EQ(attack->startPlayerKill, 4);
}

TEST_F(TrainingFlowTest, EachPurchaseNeedsItsSilverAndTheHeroUpgradeWorksOnce) {
    // One silver short of the price of 30: the call must change neither the level nor the silver.
    attack->silver = 29;
    attack->UpgradeHero();
    EXPECT_EQ(attack->heroLvl, 1);
    EXPECT_EQ(attack->silver, 29);
    attack->silver = 1000;
    attack->UpgradeHero();
    attack->UpgradeHero();
    EXPECT_EQ(attack->heroLvl, 2);
    EXPECT_EQ(attack->silver, 970);
    // The panel around it may be closed, which makes shown() false, so the object's own active
    // flag is enough.
    EXPECT_TRUE(game.shown("Canvas/Panels/Heroes/Upgraded") ||
                game.rt().find("Canvas/Panels/Heroes/Upgraded")->activeSelf());
    attack->UpgradeSimon();
    attack->UpgradeSimon();
    // The two purchases cost 100 together, from 970 to 870; this third call must neither raise the
    // level nor take silver.
    attack->UpgradeSimon();
    EXPECT_EQ(attack->simonLvl, 2) << "Simon can be bought twice";
    EXPECT_EQ(attack->silver, 870);
    EXPECT_TRUE(hint("Ready"));
}

TEST_F(TrainingFlowTest, SimonsSmallDamageNeverLowersTheEnemy) {
    attack->silver = 100;
    attack->UpgradeSimon();
    attack->UpgradeSimon();
    EXPECT_EQ(attack->simonDmg, 2);
    const int before = attack->enemyHPNow;
    // Nobody taps during these five seconds, so a drop in the enemy's HP could only come from
    // Simon.
    game.wait(5);
    EXPECT_EQ(attack->enemyHPNow, before);
}

TEST_F(TrainingFlowTest, TheShopHintComesAtEightyEarnedSilverOnceTheTapHeroIsBought) {
    for (int k = 0; k < 3; ++k) kill();
    for (int k = 3; k < 8; ++k) kill();
    // Eight kills at 10 silver each. The amount is reached here, but the hint also needs the
    // hero's purchase and is decided at a kill, not at the purchase itself.
    EXPECT_EQ(attack->startPlayerNeedSilver, 80);
    EXPECT_FALSE(hint("TryOpenShop")) << "the tap hero was not bought yet";
    attack->UpgradeHero();
    EXPECT_FALSE(hint("TryOpenShop"));
    kill();
    EXPECT_TRUE(hint("TryOpenShop")) << "the next kill after the purchase shows it";
    EXPECT_TRUE(game.rt().find("Canvas/Panels/Heroes/Simon")->activeSelf());
}

TEST_F(TrainingFlowTest, TheShopHintComesAtTheKillThatBringsEightyWhenTheHeroWasBought) {
    for (int k = 0; k < 3; ++k) kill();
    attack->UpgradeHero();
    // Four more kills make seven, or 70 silver earned: one kill short. The 30 spent on the hero
    // does not push the hint back.
    for (int k = 3; k < 7; ++k) kill();
    EXPECT_FALSE(hint("TryOpenShop"));
    kill();
    EXPECT_TRUE(hint("TryOpenShop"));
}

TEST_F(TrainingFlowTest, TheEndButtonWorksOnceMarksTheTutorialDoneAndLeadsToTheGame) {
    attack->Load();
    attack->Load();
    EXPECT_TRUE(attack->loading());
    // The default of 1 makes a value that was never written fail the check.
    EXPECT_EQ(game.rt().prefs().getInt("isFirstStart", 1), 0);
    std::vector<int> scenes;
    // Stepping a frame at a time catches the short stay in the loader, which one long wait would
    // jump over. Only changes are recorded, so a second trip caused by the second Load() would
    // show as extra entries.
    for (int frame = 0; frame < 30; ++frame) {
        game.wait(1.0 / 60);
        if (scenes.empty() || scenes.back() != game.rt().activeScene())
            scenes.push_back(game.rt().activeScene());
    }
    EXPECT_EQ(scenes, (std::vector<int>{2, 0, 1})) << "through the loader into the main game";
    EXPECT_TRUE(game.rt().find("Canvas/Fight"));
}

TEST_F(TrainingFlowTest, TheTutorialStartsOverWhenItOpensAgainInTheSameProcess) {
    kill();
    // A value no fresh tutorial has, put where it could outlive the scene: the reload must set it
    // back to 1.
    TrainingAttack::counters(game.rt()).lvlMob = 7;
    game.rt().loadScene(2);
    game.wait(0.5);
    attack = game.rt().findComponent<TrainingAttack>();
    ASSERT_TRUE(attack);
    EXPECT_EQ(TrainingAttack::counters(game.rt()).lvlMob, 1);
    EXPECT_EQ(attack->startPlayerKill, 0);
    EXPECT_EQ(attack->silver, 0);
}

TEST(TrainingBoss, TheBossTakesAHundredTapsWithinThirtySecondsOrTheLevelStartsAgain) {
    TutorialSession game(2);
    ASSERT_TRUE(game.session);
    game.wait(0.5);
    TrainingCounters& c = TrainingAttack::counters(game.rt());
    auto* attack = game.rt().findComponent<TrainingAttack>();
    c.lvlMob = 10;
    // Writing the counter alone does not change the enemy; this call sets up the boss and its time
    // bar from it.
    attack->UpdateHP();
    EXPECT_EQ(attack->enemyHP, 100);
    EXPECT_TRUE(game.shown("Canvas/Fight/TimeBar"));
    // No taps are made: 29.5 seconds is still inside the limit of 30, and the next second crosses
    // it.
    game.wait(29.5);
    EXPECT_EQ(c.lvlMob, 10);
    game.wait(1.0);
    EXPECT_EQ(c.lvlMob, 1) << "the timer sent the player back to the first enemy";
    EXPECT_EQ(attack->enemyHP, 10);
    EXPECT_FALSE(game.shown("Canvas/Fight/TimeBar"));
}

TEST(TrainingBoss, TheLevelItOpensPlaysTheBackgroundTransitionAsInTheMainFight) {
    TutorialSession game(2);
    ASSERT_TRUE(game.session);
    game.wait(0.5);
    SceneObject* transition = game.rt().find("Canvas/Background/Transition");
    ASSERT_TRUE(transition && transition->getComponent<Animator>());
    const Animator& animator = *transition->getComponent<Animator>();
    // The trigger may already have fired while the scene was set up, so only the difference from
    // this count is tested.
    const int atStart = animator.triggerCount("MakeTransition");
    TrainingCounters& c = TrainingAttack::counters(game.rt());
    auto* attack = game.rt().findComponent<TrainingAttack>();
    c.lvlMob = 10;
    attack->UpdateHP();
    // At damage 1 the boss's 100 HP take exactly the 100 taps allowed, in under two simulated
    // seconds, well before the timer runs out.
    for (int i = 0; i < 100 && c.lvl == 1; ++i) {
        attack->PlayerAttack();
        game.wait(1.0 / 60);
    }
    ASSERT_EQ(c.lvl, 2);
    game.wait(0.7);
    EXPECT_EQ(animator.triggerCount("MakeTransition"), atStart + 1);
    EXPECT_EQ(game.rt().find("Canvas/Background")->getComponent<Image>()->picture, "bg/0");
}

}  // namespace
}  // namespace tenfold::testing
