// A runtime holding the game's process-wide components with the authored content, and the main
// scene when a test needs the fight on screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "combat/Attack.h"
#include "combat/Damage.h"
#include "combat/Drop.h"
#include "combat/ScriptedRandom.h"
#include "core/GameContent.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "platform/HitTest.h"
#include "platform/Runtime.h"
#include "rewards/Bonuses.h"
#include "rewards/Sales.h"
#include "rewards/VipSystem.h"
#include "scenes/GameSession.h"
#include "scenes/Managers.h"
#include "support/GameFixture.h"

namespace tenfold::testing {

using testsupport::authoredContent;

// The managers alone, without any scene around them and without the save, with a random source
// whose next draws a test can choose.
class CombatFixture : public ::testing::Test {
public:
    CombatFixture() : world(setup(random)), rt(world.rt) {}

    Hero& hero(std::size_t slot) { return world.hero(slot); }
    void setSilver(const BigNum& v) { world.setCurrency(&Money::silver, v); }
    BigNum silver() const { return world.silver(); }
    DamageValues& dv() { return world.damageValues(); }
    FightCounters& fight() { return world.fight(); }
    void clearRoster() { world.clearRoster(); }

    ScriptedRandom* random = nullptr;  // owned by the runtime; declared first so the world can fill it
    testsupport::GameWorld world;
    Runtime& rt;
    GameInfo* info = world.info;
    Damage* damage = world.damage;
    Drop* drop = world.drop;
    ProgressInfo* progress = world.progress;
    QuestsLog* quests = world.quests;
    VipSystem* vip = world.vip;
    Bonuses* bonuses = world.bonuses;

private:
    static testsupport::GameSetup setup(ScriptedRandom*& out) {
        testsupport::GameSetup s;
        auto r = std::make_unique<ScriptedRandom>();
        out = r.get();
        s.random = std::move(r);
        s.withSave = false;
        return s;
    }
};

class MainSceneFixture : public ::testing::Test {
public:
    void SetUp() override {
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        std::string error;
        session = GameSession::open(o, error);
        ASSERT_TRUE(session) << error;
    }
    Runtime& rt() { return session->runtime(); }
    Attack& attack() { return *rt().findComponent<Attack>(); }
    GameInfo& info() { return *rt().instance<GameInfo>(); }
    FightCounters& fight() { return rt().statics<FightCounters>(); }
    Button& tapArea() { return *rt().find("Canvas/Fight/TapArea")->getComponent<Button>(); }
    // A player's tap on the enemy, through the same hit test as the client's: the middle of the tap
    // area, where the enemy stands.
    void tap(float x = 270, float y = 480) {
        tapAt(rt(), x, y);
        rt().frame(1.0 / 60);
    }
    std::unique_ptr<GameSession> session;
};

}  // namespace tenfold::testing
