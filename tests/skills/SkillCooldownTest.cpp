// The cooldown shape of the timed skills, played on the skill row of the main scene.
#include "combat/Damage.h"
#include "combat/Drop.h"
#include "goals/ProgressInfo.h"
#include "skills/AncestralStrength.h"
#include "skills/DivineLight.h"
#include "skills/FlagSkills.h"
#include "skills/SkillSceneFixture.h"
#include "skills/WindSubstitutions.h"

namespace tenfold::testing {
namespace {

// The digit is the button's place in the skill row, not the hero slot that unlocks the skill:
// Skill3 needs hero 7 and Skill4 hero 4, so the tests always give the slot separately.
constexpr const char* kAncestral = "Canvas/Skills/Skill0";
constexpr const char* kDivine = "Canvas/Skills/Skill1";
constexpr const char* kSprout = "Canvas/Skills/Skill3";
constexpr const char* kAccurate = "Canvas/Skills/Skill4";
constexpr const char* kWind = "Canvas/Skills/Skill7";

class SkillCooldownTest : public SkillSceneFixture {};

TEST(SkillCooldownFormat, FieldsHaveTwoDigitsAtLeast) {
    // Two is a minimum, so 123 is not cut, and the minus sign does not count towards it: -5 gives
    // -05, not -5.
    const std::pair<int, const char*> cases[] = {{0, "00"}, {7, "07"}, {59, "59"}, {123, "123"}, {-5, "-05"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(twoDigits(value), text) << value;
}

// The next-goal line is laid out before the texts arrive; it reads a sentence from the first frame,
// not its text key until the next second.
TEST_F(SkillCooldownTest, TheNextGoalLineReadsASentenceFromTheFirstFrame) {
    rt().frame(1.0 / 60);
    const std::string first = label("Canvas/Fight/NextGoal/Unlock").text;
    EXPECT_NE(first.find("Simon"), std::string::npos) << first;
    EXPECT_EQ(first.find("Goal_"), std::string::npos) << first;
}

TEST_F(SkillCooldownTest, AFreshInstallWritesAPastMomentAndTheFirstTickShowsTheSkillReady) {
    storeHeroLevel(1, 25);  // AncestralStrength unlocked by the load at 1 s
    // Long enough for the stored moment to be written, but short of the first tick, so callDown
    // can still be seen at its zero below.
    rt().runFor(0.6);
    auto& s = skill<AncestralStrength>();
    EXPECT_TRUE(rt().prefs().hasKey("AncestralStrengthTime"));
    // The expected moment lies one full cooldown before now. It goes through the stored text form
    // as well, so both sides lose the same precision before they are compared.
    EXPECT_EQ(DateTime::parseStoredText(stored("AncestralStrengthTime")),
              DateTime::parseStoredText((now() - TimeSpan::seconds(s._callDown)).toStoredText()));
    EXPECT_EQ(s.callDown, TimeSpan());
    rt().runFor(1.0);  // the first tick at 1.5 s
    EXPECT_LT(s.callDown.micros(), 0);
    EXPECT_FALSE(object(std::string(kAncestral) + "/Label").activeSelf());
    EXPECT_EQ(object(kAncestral).getComponent<Image>()->color, s._activeColor);
    EXPECT_FALSE(object(std::string(kAncestral) + "/Lock").activeSelf());
}

TEST_F(SkillCooldownTest, ARemainingTimeOfExactlyZeroCastsAndShowsZeroUntilTheNextTick) {
    start();
    setHeroLevel(7, 25);
    setHeroLevel(2, 100);
    auto& sprout = skill<NaturalSprout>();
    auto& kill = skill<KillContract>();
    // Both skills stand at the same zero after one tick; sprout is then pressed there, while kill
    // is left alone to show what the following tick does.
    sprout.callDown = kill.callDown = TimeSpan::seconds(1);  // the tick at 2.5 s brings both to zero
    rt().runFor(0.6);
    for (SkillCooldown* s : {static_cast<SkillCooldown*>(&sprout), static_cast<SkillCooldown*>(&kill)}) {
        EXPECT_EQ(s->callDown, TimeSpan());
        EXPECT_EQ(s->_timerTxt->text, "00:00");
        EXPECT_TRUE(s->_timerTxt->object().activeSelf());
        // Zero still looks like a running cooldown, with the text shown and the passive colour,
        // although the press below does cast.
        EXPECT_EQ(s->_skillIconImg->color, s->_paciveColor);
    }
    const std::string before = stored("NaturalSproutTime");
    EXPECT_TRUE(press(kSprout));
    EXPECT_TRUE(Damage::values(rt()).isNaturalSprout);
    EXPECT_NE(stored("NaturalSproutTime"), before);
    rt().runFor(1.0);  // the next tick makes the other one negative
    EXPECT_LT(kill.callDown.micros(), 0);
    EXPECT_FALSE(kill._timerTxt->object().activeSelf());
    EXPECT_EQ(kill._skillIconImg->color, kill._activeColor);
}

TEST_F(SkillCooldownTest, ACooldownOfAnHourOrMoreShowsOnlyMinutesAndSeconds) {
    start();
    setHeroLevel(7, 25);
    auto& s = skill<NaturalSprout>();
    // 3725 s is 1 h 2 min 5 s. The hour is dropped, so the text reads 02:05 and not 62:05.
    s.callDown = TimeSpan::seconds(3725);
    s.showCountdown();
    EXPECT_EQ(s._timerTxt->text, "02:05");
}

TEST_F(SkillCooldownTest, AHeroOneLevelShortLocksTheSkill) {
    start();
    setHeroLevel(4, 124);
    rt().runFor(1.0);
    const std::string before = stored("AccurateThrowTime");
    // True here only means that the button took the press. Whether the skill was cast shows in its
    // flag and in the stored moment, which must both stay as they were.
    EXPECT_TRUE(press(kAccurate));
    EXPECT_FALSE(Damage::values(rt()).isAccurateThrow);
    EXPECT_EQ(stored("AccurateThrowTime"), before);
    auto& s = skill<AccurateThrow>();
    EXPECT_EQ(s._skillIconImg->color, s._paciveColor);
    EXPECT_TRUE(object(std::string(kAccurate) + "/Lock").activeSelf());
    EXPECT_EQ(s._timerTxt->text, "Kaela\nLv 125") << "the hero and the level that unlock it";
    EXPECT_TRUE(object(kAccurate).getComponent<Button>()->refused) << "drawn grey";

    setHeroLevel(4, 125);
    EXPECT_TRUE(press(kAccurate));
    EXPECT_TRUE(Damage::values(rt()).isAccurateThrow);
    // Just past the thirty seconds of the effect, counted from the press.
    rt().runFor(30.1);
    EXPECT_FALSE(Damage::values(rt()).isAccurateThrow);
    EXPECT_FALSE(object(kAccurate).getComponent<Button>()->refused);
}

TEST_F(SkillCooldownTest, AFlagRunsThirtySecondsWhileItsIconEmptiesAndTheFightGlows) {
    start();
    setHeroLevel(7, 25);
    const BigNum before = Damage::values(rt()).DPS;
    ASSERT_TRUE(press(kSprout));
    const BigNum during = Damage::values(rt()).DPS;
    EXPECT_GE(during, before * BigNum(2));
    SceneObject& icon = object("Canvas/Fight/SkillIcons/NaturalSprout");
    SceneObject& aura = object("Canvas/Fight/SkillAuras/NaturalSprout");
    EXPECT_TRUE(icon.activeSelf());
    EXPECT_TRUE(aura.activeSelf());
    rt().runFor(15.0);
    // 15 s of 30 leave half the icon filled; the tolerance of 0.02 is worth 0.6 s.
    EXPECT_NEAR(icon.getComponent<Image>()->fillAmount, 0.5f, 0.02f);
    rt().runFor(15.1);
    EXPECT_FALSE(Damage::values(rt()).isNaturalSprout);
    // The best DPS the doubling reached may have raised an achievement, which stays.
    EXPECT_EQ(Damage::values(rt()).DPS * BigNum(2), during);
    EXPECT_FALSE(icon.activeSelf());
    EXPECT_FALSE(aura.activeSelf());
}

TEST_F(SkillCooldownTest, ARestartDuringAnEffectEndsItAndKeepsTheCooldown) {
    start();
    setHeroLevel(7, 25);
    ASSERT_TRUE(press(kSprout));
    const std::string end = stored("NaturalSproutTime");
    rt().runFor(5.0);
    std::string error;
    ASSERT_TRUE(session->restart(error)) << error;
    start();
    EXPECT_FALSE(Damage::values(rt()).isNaturalSprout);
    // The cast stores its moment at once, so the restart five seconds into the effect finds it
    // unchanged: the effect is lost, the cooldown is not.
    EXPECT_EQ(stored("NaturalSproutTime"), end);
    const auto& s = skill<NaturalSprout>();
    // The ten seconds of slack cover the five played before the restart and the time start()
    // takes.
    EXPECT_GT(s.callDown, TimeSpan::seconds(s._callDown - 10));
    EXPECT_FALSE(s.mayCast());
    // The press comes first and may return either value; the test fails only if the flag is set
    // after it.
    EXPECT_FALSE(press(kSprout) && Damage::values(rt()).isNaturalSprout);
}

TEST_F(SkillCooldownTest, AncestralStrengthTapsThreeHundredTimesOnlyWhileItsFightIsShown) {
    start();
    setHeroLevel(1, 25);
    // No fight on screen: the cast is refused and the cooldown kept.
    object("Canvas/Fight").setActive(false);
    const std::string before = stored("AncestralStrengthTime");
    EXPECT_TRUE(press(kAncestral));
    EXPECT_EQ(stored("AncestralStrengthTime"), before);
    auto& s = skill<AncestralStrength>();
    EXPECT_FALSE(s.isTapping());

    object("Canvas/Fight").setActive(true);
    rt().runFor(0.5);
    ProgressInfo& progress = *rt().instance<ProgressInfo>();
    const BigNum taps = progress.press;
    ASSERT_TRUE(press(kAncestral));
    EXPECT_NE(stored("AncestralStrengthTime"), before);
    // 300 taps in 30 s make about ten a second. With the first one right at the cast, the last
    // comes near 29.9 s, inside this wait.
    rt().runFor(29.95);
    EXPECT_EQ(progress.press - taps, 300);
    EXPECT_FALSE(s.isTapping());
    // The counter is back at its full 300 once the tapping ends, here after a whole run and in the
    // next test after a broken one, so a later cast does not begin with a remainder.
    EXPECT_EQ(s.timerSeconds, 300);
    rt().runFor(1.0);
    EXPECT_EQ(progress.press - taps, 300);
}

TEST_F(SkillCooldownTest, AncestralStrengthStopsTappingWhenItsFightIsLeft) {
    start();
    setHeroLevel(1, 25);
    ProgressInfo& progress = *rt().instance<ProgressInfo>();
    const BigNum taps = progress.press;
    ASSERT_TRUE(press(kAncestral));
    rt().runFor(1.0);
    object("Canvas/Fight").setActive(false);
    // Gives the tapping time to notice that the fight is hidden before the count is taken; from
    // then on the count must not move.
    rt().runFor(0.2);
    const BigNum afterLeaving = progress.press;
    EXPECT_GE(afterLeaving - taps, 10);
    rt().runFor(5.0);
    EXPECT_EQ(progress.press, afterLeaving);
    EXPECT_FALSE(skill<AncestralStrength>().isTapping());
    EXPECT_EQ(skill<AncestralStrength>().timerSeconds, 300);
}

TEST_F(SkillCooldownTest, ASkillIsNotReadyUntilItsStoredMomentWasRead) {
    start();
    setHeroLevel(7, 25);
    // A moment written a minute ahead while the skill was away from the screen.
    rt().prefs().setString("NaturalSproutTime", (now() + TimeSpan::seconds(60)).toStoredText());
    auto& s = skill<NaturalSprout>();
    s.rereadTime();
    // rereadTime() does not read at once: the moment is still unread after 0.3 s and read by 0.6
    // s. A press in between must be refused, or it would cast over the stored minute.
    rt().runFor(0.3);
    EXPECT_TRUE(press(kSprout));
    EXPECT_FALSE(Damage::values(rt()).isNaturalSprout) << "cast before the moment was read";
    rt().runFor(0.3);
    // 60 s less the 0.6 s played leaves over 59; the limit of 58 allows for a tick.
    EXPECT_GT(s.callDown, TimeSpan::seconds(58));
    EXPECT_FALSE(s.mayCast());
}

TEST_F(SkillCooldownTest, AMomentBeyondTheCooldownsLengthIsBroughtBackToIt) {
    start();
    setHeroLevel(7, 25);
    rt().prefs().setString("NaturalSproutTime", (now() + TimeSpan::seconds(365LL * 86400)).toStoredText());
    auto& s = skill<NaturalSprout>();
    s.rereadTime();
    rt().runFor(0.6);
    EXPECT_LE(s.callDown, TimeSpan::seconds(s._callDown));
    EXPECT_GT(s.callDown, TimeSpan::seconds(s._callDown - 2));
    // The stored text is shortened too, not just callDown, so a later read does not meet the
    // year-long moment again.
    const auto rewritten = DateTime::parseStoredText(stored("NaturalSproutTime"));
    ASSERT_TRUE(rewritten);
    EXPECT_LE(*rewritten - now(), TimeSpan::seconds(s._callDown));
}

TEST_F(SkillCooldownTest, AnEffectEndsWithItsComponentWhenTheSceneReloads) {
    start();
    setHeroLevel(7, 25);
    setHeroLevel(9, 100);
    ASSERT_TRUE(press(kSprout));
    ASSERT_TRUE(press("Canvas/Skills/Skill2"));  // GoldenFever
    ASSERT_TRUE(Drop::flags(rt()).isGoldenFever);
    const BigNum during = Damage::values(rt()).DPS;
    // The flags are reached through the runtime and not the scene, so they have to be cleared when
    // the components go; otherwise the doubled DPS would outlive the skill that should end it.
    rt().loadScene(1);
    rt().runFor(1.0);
    EXPECT_FALSE(Damage::values(rt()).isNaturalSprout);
    EXPECT_FALSE(Drop::flags(rt()).isGoldenFever);
    EXPECT_EQ(Damage::values(rt()).DPS * BigNum(2), during);
}

TEST_F(SkillCooldownTest, DivineLightStrikesATenthOfTheEnemysHealth) {
    start();
    setHeroLevel(0, 100);
    attack().UpdateHP();
    const BigNum full = attack().enemyHP;
    ASSERT_TRUE(press(kDivine));
    // The strike takes a tenth of the full health: an enemy with 10 would be left with 9.
    EXPECT_EQ(attack().enemyHPNow, full - full / BigNum(10));
    EXPECT_TRUE(object("Canvas/Fight/DivineFlash").activeSelf());
    EXPECT_FALSE(skill<DivineLight>().mayCast());
    rt().runFor(1.0);
    EXPECT_FALSE(object("Canvas/Fight/DivineFlash").activeSelf());
    // No fight on screen: no strike, and the cooldown is not spent.
    skill<DivineLight>().callDown = TimeSpan::seconds(-1);
    // With callDown just made negative, the hidden fight is the one reason left to refuse the
    // cast.
    object("Canvas/Fight").setActive(false);
    const std::string before = stored("DivineLightTime");
    press(kDivine);
    EXPECT_EQ(stored("DivineLightTime"), before);
}

TEST_F(SkillCooldownTest, WindSubstitutionsHoldsTheBossTimerForThirtySeconds) {
    start();
    Hero h = info().Heroes[18];
    h.startDamage = 0;  // the hero unlocks the skill without killing the boss
    info().Heroes[18] = h;
    setHeroLevel(18, 75);
    fight().lvlMob = 10;
    // The changed mob number takes effect through these calls: the type is chosen first, then the
    // matching mob is shown and its health set.
    attack().MobType();
    attack().SetActiveNeedMob();
    attack().UpdateHP();
    rt().runFor(5.0);
    const float before = attack()._timeCount;
    ASSERT_TRUE(press(kWind));
    rt().runFor(20.0);
    EXPECT_NEAR(attack()._timeCount, before, 0.15f);
    EXPECT_TRUE(skill<WindSubstitutions>().isRunning());
    // 32 s after the cast, the hold has been over for about two, so the boss timer must have
    // dropped by more than 1.5.
    rt().runFor(12.0);
    EXPECT_FALSE(skill<WindSubstitutions>().isRunning());
    EXPECT_LT(attack()._timeCount, before - 1.5f);
}

}  // namespace
}  // namespace tenfold::testing
