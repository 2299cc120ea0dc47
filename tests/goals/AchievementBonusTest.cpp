// What the achievements panel says a level gives is what the fight applies: the authored bonus of
// every level against the damage, critical-hit and silver formulas.
#include "combat/CombatFixture.h"
#include "goals/AchievementBonus.h"

namespace tenfold::testing {
namespace {

class AchievementBonusTest : public CombatFixture {
public:
    void neutral() {
        clearRoster();
        info->Artifacts = authoredContent().artifacts;
        for (auto& a : progress->Achievements) a.lvlNow = 0;
        dv().isKillContract = false;
    }
    void setLevel(std::size_t index, std::uint64_t level) {
        Achievement a = progress->Achievements[index];
        a.lvlNow = level;
        progress->Achievements[index] = a;
    }
    // The points of hero damage, the points of critical damage and the silver factor in force.
    long damagePoints() { return static_cast<long>(damage->DamageBuff().toInt64()) - 100; }
    long critPoints() {
        random->queue = {0};  // a critical hit
        return static_cast<long>(attack().CriticalDamage(1000).toInt64()) / 10 - 50;
    }
    long silverFactor() { return static_cast<long>(drop->DropSilver(false, 45, 1).toInt64()) / 3; }
    Attack& attack() { return *world.attack; }
};

TEST_F(AchievementBonusTest, EveryLevelGivesWhatThePanelSays) {
    ASSERT_EQ(progress->bonuses.size(), progress->Achievements.size());
    for (std::size_t i = 0; i < progress->Achievements.size(); ++i) {
        const AchievementBonus& bonus = progress->bonuses[i];
        for (std::uint64_t level = 1; level <= progress->Achievements[i].lvlMax; ++level) {
            neutral();
            setLevel(i, level);
            const long shown = bonus.values.empty() ? 0 : bonus.values[level - 1];
            using Kind = AchievementBonus::Kind;
            EXPECT_EQ(damagePoints(), bonus.kind == Kind::Damage ? shown : 0)
                << "#" << i << " level " << level;
            EXPECT_EQ(critPoints(), bonus.kind == Kind::CritDamage ? shown : 0)
                << "#" << i << " level " << level;
            EXPECT_EQ(silverFactor(), bonus.kind == Kind::Silver ? shown : 1)
                << "#" << i << " level " << level;
        }
    }
}

}  // namespace
}  // namespace tenfold::testing
