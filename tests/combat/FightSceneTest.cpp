// The fight played through the main scene, frame by frame, as a player would.
#include "combat/CombatFixture.h"
#include "combat/DropPopup.h"
#include "combat/FonChanger.h"
#include "core/BigNumText.h"

namespace tenfold::testing {
namespace {

class FightSceneTest : public MainSceneFixture {};

// A level is nine ordinary enemies and a boss, so three levels make 27 and 3 kills. The loop ends
// with the tap that opens level 4, which is why the position must be exactly 1.
TEST_F(FightSceneTest, TapsAloneClearTheFirstThreeLevels) {
    rt().runFor(2.0);  // the game loads and the fight sets up
    const BigNum silverBefore = info().money.silver;
    int taps = 0;
    // The cap on taps turns a fight that no longer advances into a failed check instead of an
    // endless loop.
    while (fight().lvl < 4 && taps < 5000) {
        tap();
        ++taps;
    }
    EXPECT_EQ(fight().lvl, 4) << "after " << taps << " taps";
    EXPECT_EQ(fight().lvlMob, 1);
    EXPECT_GE(fight().lvlMax, 4);
    EXPECT_GT(static_cast<BigNum>(info().money.silver), silverBefore);
    const auto* quests = rt().instance<QuestsLog>();
    EXPECT_EQ(quests->bossDeadCount, 3);
    EXPECT_EQ(quests->enemyDeadCount, 27);
    EXPECT_EQ(rt().find("Canvas/Fight/Level")->getComponent<Label>()->text, "4");
    EXPECT_EQ(rt().find("Canvas/Top/Silver")->getComponent<Label>()->text,
              BigNumToString(static_cast<BigNum>(info().money.silver)));
}

TEST_F(FightSceneTest, TheBossTimerRunsOutWithoutTaps) {
    rt().runFor(2.0);
    // The position is written first, because the three calls below build the model, the HP and the
    // timer bar from it.
    fight().lvl = 2;
    fight().lvlMob = 10;
    attack().MobType();
    attack().SetActiveNeedMob();
    attack().UpdateHP();
    EXPECT_TRUE(rt().find("Canvas/Fight/TimeBar")->activeSelf());
    EXPECT_TRUE(rt().find("Canvas/Fight/Enemies/Boss")->activeSelf());
    rt().runFor(15.0);
    // The bar shows the share of the 30 s, so 15 s is half. The tolerance of 0.02 allows 0.6 s
    // either way.
    EXPECT_NEAR(rt().find("Canvas/Fight/TimeBar")->getComponent<Slider>()->value, 0.5f, 0.02f);
    // This brings the total to 30.5 s, just past the end of the timer.
    rt().runFor(15.5);
    EXPECT_EQ(fight().lvl, 2);
    EXPECT_EQ(fight().lvlMob, 1);
    EXPECT_FALSE(rt().find("Canvas/Fight/TimeBar")->activeSelf());
    EXPECT_FALSE(rt().find("Canvas/Fight/Enemies/Boss")->activeSelf());
    EXPECT_EQ(attack().enemyHP, 20);  // a fresh ordinary enemy of level 2
}

TEST_F(FightSceneTest, HitEffectsAppearAtTheTouchPointAndRemoveThemselves) {
    rt().runFor(2.0);
    tap(300, 350);
    SceneObject* effects = rt().find("Canvas/Fight/Effects");
    ASSERT_EQ(effects->children().size(), 1u);
    // The reference is good only until the effect removes itself, so it must not be used after the
    // runFor below.
    const SceneObject& fx = *effects->children()[0];
    EXPECT_NEAR(fx.worldX(), 300, 0.5);
    EXPECT_NEAR(fx.worldY(), 350, 0.5);
    rt().runFor(1.0);
    EXPECT_TRUE(effects->children().empty());
}

TEST_F(FightSceneTest, PopupsRemoveThemselvesAfterThreeSeconds) {
    rt().runFor(1.0);
    auto* popups = rt().instance<DropPopup>();
    ASSERT_NE(popups, nullptr);
    popups->CreatePopup("Simon", "portrait/1");
    popups->CreatePopup("Mira", "portrait/2");
    SceneObject* layer = rt().find("Canvas/Popups");
    // Popups on the layer carry the name PopupTemplate, so the active flag is needed to leave
    // hidden objects of that name out of the count.
    auto shown = [&] {
        int n = 0;
        for (const auto& c : layer->children())
            if (c->name() == "PopupTemplate" && c->activeSelf()) ++n;
        return n;
    };
    EXPECT_EQ(shown(), 2);
    // Checks at 2.9 s and 3.1 s enclose the three-second lifetime.
    rt().runFor(2.9);
    EXPECT_EQ(shown(), 2);
    rt().runFor(0.2);
    EXPECT_EQ(shown(), 0);
}

// The picture index is level / 50, wrapped at four: levels 50 and 51 both give 1, and 200 gives 4,
// which wraps to 0.
TEST_F(FightSceneTest, TheBackgroundChangesEveryFiftyLevelsAndCycles) {
    rt().runFor(2.0);  // loaded, and the time away counted
    auto* fon = rt().findComponent<FonChanger>();
    auto* image = rt().find("Canvas/Background")->getComponent<Image>();
    auto* transition = rt().find("Canvas/Background/Transition")->getComponent<Animator>();
    // Loading may already have played the transition, so later checks count from this value.
    const int triggers = transition->triggerCount("MakeTransition");
    fight().lvl = 50;
    fon->Change();
    rt().runFor(0.7);
    EXPECT_EQ(image->picture, "bg/1");
    EXPECT_EQ(transition->triggerCount("MakeTransition"), triggers + 1);
    fight().lvl = 51;
    fon->Change();
    rt().runFor(0.7);
    EXPECT_EQ(image->picture, "bg/1");
    // Change plays the transition even when the picture stays the same.
    EXPECT_EQ(transition->triggerCount("MakeTransition"), triggers + 2);
    fight().lvl = 200;  // four backgrounds: 200 / 50 = 4 cycles to the first
    fon->Change();
    rt().runFor(0.7);
    EXPECT_EQ(image->picture, "bg/0");
}

TEST_F(FightSceneTest, ThePurseShowsGoldInFullAndSilverInSuffixText) {
    rt().runFor(2.0);
    // Money is copied, edited and assigned back as a whole; the frame that follows lets the labels
    // pick up the new amounts.
    Money m = info().money;
    m.gold = 123456;
    m.silver = 123456;
    info().money = m;
    rt().frame(1.0 / 60);
    EXPECT_EQ(rt().find("Canvas/Top/Gold")->getComponent<Label>()->text, "123456");
    // Silver is cut after one decimal, not rounded: 123.456 becomes 123.4k, where rounding would
    // show 123.5k.
    EXPECT_EQ(rt().find("Canvas/Top/Silver")->getComponent<Label>()->text, "123.4k");
}

}  // namespace
}  // namespace tenfold::testing
