/*
 * Drives Attack with no screen, on hand-built objects, and pins down its integer arithmetic and
 * its timing. A test writes the fight position, the damage values and the next random draws into
 * shared state, then either calls Attack directly or lets the runtime play for a while. It reads
 * the outcome from enemyHPNow, the HP slider and the quest and progress counters. Because that
 * state outlives a single call, cases in a loop set or reset what they depend on.
 */
#include "combat/CombatFixture.h"

namespace tenfold::testing {
namespace {

// Normal HP is ten times EnemyBase and boss HP a hundred times, so a boss has ten times the HP of
// an ordinary enemy of its level. Level 3 has a base of 4, giving 40 and 400.
TEST(EnemyHp, NormalAndBossByLevel) {
    struct Case {
        int level;
        long normal;
    } cases[] = {{1, 10}, {2, 20}, {3, 40}, {10, 770}, {25, 792520}};
    for (const auto& c : cases) {
        EXPECT_EQ(Attack::EnemyBase(c.level) * BigNum(10), c.normal) << "level " << c.level;
        EXPECT_EQ(Attack::EnemyBase(c.level) * BigNum(100), c.normal * 10) << "level " << c.level;
    }
}

// The fight without a screen: an Attack on its own object, started and set up.
class AttackTest : public CombatFixture {
public:
    // The object tree and the four Attack fields must be complete before runFor, since the delayed
    // set-up happens during that half second.
    void SetUp() override {
        CombatFixture::SetUp();
        clearRoster();
        SceneObject& fight = rt.createObject("Fight");
        for (int i = 0; i < 2; ++i) {
            SceneObject& model = fight.addChild(i == 0 ? "Boss" : "Mob");
            auto& anim = model.addComponent<EnemyAnimation>();
            // The two models use different clip names, and the boss has no rise clip, so neither
            // map can stand in for the other.
            anim.clips = i == 0 ? std::map<std::string, EnemyAnimation::Clip>{{"stop2", {1, true}},
                                                                              {"damage", {0.3, false}},
                                                                              {"dead", {0.5, false}}}
                                : std::map<std::string, EnemyAnimation::Clip>{{"Idle", {1, true}},
                                                                              {"Damage", {0.3, false}},
                                                                              {"Death", {0.5, false}},
                                                                              {"Rise", {0.5, false}}};
            // Both lists share one index: 0 is the boss and 1 the ordinary enemy. The timer test
            // relies on this when it expects _mobType to be other than 0.
            attack_mobs.push_back(&model);
            attack_anims.push_back(&anim);
        }
        hp = &fight.addChild("Hp").addComponent<Slider>();
        attack = &fight.addComponent<Attack>();
        attack->_mobs = attack_mobs;
        attack->_Anim = attack_anims;
        attack->_hp = &hp->object();
        rt.runFor(0.5);  // the fight sets up 0.3 s after it is shown
    }
    // Puts a fresh enemy up at a given position; mob 10 is the boss. The counters are written
    // first because the three calls take no arguments and work from that shared position.
    void restartEnemy(int lvl, int mob) {
        fight().lvl = lvl;
        fight().lvlMob = mob;
        attack->MobType();
        attack->SetActiveNeedMob();
        attack->UpdateHP();
    }
    Attack* attack = nullptr;
    Slider* hp = nullptr;
    std::vector<SceneObject*> attack_mobs;
    std::vector<EnemyAnimation*> attack_anims;
};

// A roll is critical up to and including 20, plus the level of artifact 4, plus 50 for an accurate
// throw. With artifact 4 at level 5 the limit is 25, so 25 is critical and 26 is not.
TEST_F(AttackTest, CriticalChanceCountsTwentyOneOutcomesInAHundred) {
    struct Case {
        int roll;
        std::uint64_t artifact4;
        bool accurateThrow;
        bool crit;
    } cases[] = {{20, 0, false, true},  {21, 0, false, false}, {0, 0, false, true},  {25, 5, false, true},
                 {26, 5, false, false}, {70, 0, true, true},   {71, 0, true, false}, {99, 50, true, true}};
    for (const auto& c : cases) {
        info->Artifacts[4].lvlNow = c.artifact4;
        dv().isAccurateThrow = c.accurateThrow;
        // critCount keeps growing over the loop, so each case compares the difference.
        const int before = quests->critCount;
        random->queue = {c.roll};
        attack->CriticalDamage(1000);
        EXPECT_EQ(quests->critCount - before, c.crit ? 1 : 0) << "roll " << c.roll;
    }
}

// The percentage starts at 50 and the bonuses add to it: 120 from slot 25 gives 170 % of 1000,
// which is 1700. Damage is divided by 100 before it is multiplied, so 199 becomes 1 x 50 = 50,
// where multiplying first would give 99. Below 100 that division would leave 0, so the hit keeps
// its plain damage.
TEST_F(AttackTest, CriticalMultiplier) {
    struct Case {
        const char* what;
        std::function<void(AttackTest&)> setup;
        long dpc;
        long damage;
    };
    const Case cases[] = {
        {"plain crit is half", [](AttackTest&) {}, 1000, 500},
        {"slot 6 at 150", [](AttackTest& t) { t.hero(6).lvlNow = 150; }, 1000, 1250},
        {"slot 25 adds 120", [](AttackTest& t) { t.hero(25).lvlNow = 150; }, 1000, 1700},
        {"artifact 2 adds 10 a level", [](AttackTest& t) { t.info->Artifacts[2].lvlNow = 3; }, 1000, 800},
        {"achievement 8 level 4", [](AttackTest& t) { t.progress->Achievements[8].lvlNow = 4; }, 1000, 1500},
        {"achievement 8 level 7 adds nothing", [](AttackTest& t) { t.progress->Achievements[8].lvlNow = 7; },
         1000, 500},
        {"kill contract", [](AttackTest& t) { t.dv().isKillContract = true; }, 1000, 2500},
        {"below 100 deals plain damage", [](AttackTest&) {}, 99, 99},
        {"division first", [](AttackTest&) {}, 199, 50},
    };
    for (const auto& c : cases) {
        // Each setup changes state that the next case would inherit, so roster, artifacts,
        // achievements and the contract flag go back to their starting values first.
        clearRoster();
        info->Artifacts = authoredContent().artifacts;
        for (auto& a : progress->Achievements) a.lvlNow = 0;
        dv().isKillContract = false;
        c.setup(*this);
        // A roll of 0 is critical even without a bonus. The case of 99 counts as a critical hit
        // too, although its damage is not changed.
        random->queue = {0};
        const int crits = quests->critCount;
        EXPECT_EQ(attack->CriticalDamage(c.dpc), c.damage) << c.what;
        EXPECT_EQ(quests->critCount, crits + 1) << c.what;
    }
}

// A tick deals a tenth of DPS in whole numbers. DPS 9 gives 0, which is raised to 1 once slot 1 is
// hired; DPS 30 gives 3, taking the enemy from 9 to 6. No time runs between the calls, so no
// scheduled tick can disturb the sums.
TEST_F(AttackTest, TickBelowTenTakesOneWhileTheFirstHeroIsHired) {
    restartEnemy(1, 1);
    dv().DPS = 9;
    attack->DPS();
    EXPECT_EQ(attack->enemyHPNow, 10);  // slot 1 not hired: nothing
    hero(1).lvlNow = 1;
    attack->DPS();
    EXPECT_EQ(attack->enemyHPNow, 9);
    dv().DPS = 30;
    attack->DPS();
    EXPECT_EQ(attack->enemyHPNow, 6);
    EXPECT_FLOAT_EQ(hp->value, 0.6f);
}

// At level 10 the artifact takes 10 of the boss's 100 HP at the start. The maximum stays 100, so
// the bar opens at 0.9.
TEST_F(AttackTest, BossShieldArtifactShrinksOnlyTheRemainingHp) {
    info->Artifacts[3].lvlNow = 10;
    dv().DPS = 0;
    restartEnemy(1, 10);
    EXPECT_EQ(attack->enemyHP, 100);
    EXPECT_EQ(attack->enemyHPNow, 90);
    // With DPS 0 and slot 1 not hired this tick takes no HP; it is called to bring the bar up to
    // date.
    attack->DPS();
    EXPECT_FLOAT_EQ(hp->value, 0.9f);
}

TEST_F(AttackTest, TheHpBarIsEmptyAtATenthOrLess) {
    restartEnemy(2, 1);  // 20 HP
    dv().DPS = 180;      // 18 a tick leaves 2 of 20
    attack->DPS();
    EXPECT_EQ(attack->enemyHPNow, 2);
    // The plain ratio would be 2 / 20 = 0.1, yet the bar shows exactly 0.
    EXPECT_EQ(hp->value, 0.0f);
}

TEST_F(AttackTest, KillingTheLastEnemyOfLevelNineCompletesTheLevel) {
    restartEnemy(9, 10);
    dv().DPC = BigNum(1000000);
    random->queue = {99};  // an ordinary hit
    const BigNum demonEvent = progress->demonEvent;
    // The counters move to level 10 within this call, while isDead stays set until the next enemy
    // stands. The checks before runFor therefore see the new position together with the dead
    // enemy.
    attack->PlayerAttack();
    EXPECT_EQ(fight().lvl, 10);
    EXPECT_EQ(fight().lvlMob, 1);
    EXPECT_EQ(fight().lvlMax, 10);
    EXPECT_EQ(progress->demonEvent - demonEvent, 20);
    EXPECT_EQ(info->elevationsInfo, 1);  // the first elevation hint
    EXPECT_EQ(progress->terrorize, 1);
    EXPECT_EQ(progress->demonSlayer, 1);
    EXPECT_TRUE(attack->isDead);
    EXPECT_EQ(quests->bossDeadCount, 1);
    // The two waits add up to 1.1 s, so 1.2 s is just enough for the fresh enemy.
    rt.runFor(1.2);  // death, 0.5 s, the next model, 0.6 s, a fresh enemy
    EXPECT_FALSE(attack->isDead);
    EXPECT_EQ(attack->enemyHP, Attack::EnemyBase(10) * BigNum(10));
}

TEST_F(AttackTest, TapsOnADeadEnemyOnlyCountForTheTapAchievements) {
    restartEnemy(1, 1);
    dv().DPC = BigNum(100);
    random->queue = {99};
    attack->PlayerAttack();  // kills
    const int clicks = quests->clickCount;
    attack->PlayerAttack();
    EXPECT_EQ(quests->clickCount, clicks);
    // press counts both taps, while clickCount stays where the killing tap left it.
    EXPECT_EQ(progress->press, 2);
}

TEST_F(AttackTest, GoldenFeverTapAddsADropOnTheFullHp) {
    restartEnemy(3, 1);  // 40 HP: 40 / 15 = 2, raised to 3
    dv().DPC = BigNum(1);
    Drop::flags(rt).isGoldenFever = true;
    setSilver(0);
    random->queue = {99};
    attack->PlayerAttack();
    EXPECT_EQ(silver(), 3);
    // The enemy is still alive at 39, so the silver came from the tap and not from a kill.
    EXPECT_EQ(attack->enemyHPNow, 39);
}

// DPS is 0 so that the boss cannot die before its time. It still stands at 29.5 s and is gone by
// 30.5 s: the level stays 12, the position returns to 1 and the HP is that of an ordinary enemy.
TEST_F(AttackTest, TheBossTimerSendsTheFightBackToTheFirstEnemy) {
    dv().DPS = 0;
    restartEnemy(12, 10);
    rt.runFor(29.5, 60);
    EXPECT_EQ(fight().lvlMob, 10);
    rt.runFor(1.0, 60);
    EXPECT_EQ(fight().lvl, 12);
    EXPECT_EQ(fight().lvlMob, 1);
    EXPECT_EQ(attack->enemyHP, Attack::EnemyBase(12) * BigNum(10));
    EXPECT_NE(attack->_mobType, 0);
}

// A first timer left running would end at 30 s. The second boss starts at 10 s and is checked at
// 35 s, after that moment but before its own end at 40 s.
TEST_F(AttackTest, ABossStartedTwiceRunsOneTimer) {
    dv().DPS = 0;
    restartEnemy(5, 10);
    rt.runFor(10, 60);
    restartEnemy(5, 10);  // as the map or a time skip would
    rt.runFor(25, 60);
    EXPECT_EQ(fight().lvlMob, 10) << "the fresh boss has 30 s of its own";
}

// Eleven ticks a second over 10 s make 110 ticks of one HP each. Level 30 gives the enemy far more
// HP than that, so it survives the count.
TEST_F(AttackTest, DamageTicksRunElevenTimesASecond) {
    restartEnemy(30, 1);
    dv().DPS = 10;  // one HP a tick
    const BigNum start = attack->enemyHPNow;
    rt.runFor(10, 60);
    EXPECT_EQ(start - attack->enemyHPNow, 110);
}

}  // namespace
}  // namespace tenfold::testing
