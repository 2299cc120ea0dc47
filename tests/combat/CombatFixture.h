// A runtime holding the game's process-wide components with the authored content, and the main
// scene when a test needs the fight on screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "combat/Attack.h"
#include "combat/Damage.h"
#include "combat/Drop.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "goals/QuestsLog.h"
#include "platform/Runtime.h"
#include "rewards/Bonuses.h"
#include "rewards/Sales.h"
#include "rewards/VipSystem.h"
#include "scenes/GameContent.h"
#include "scenes/GameSession.h"
#include "scenes/Managers.h"
#include "combat/ScriptedRandom.h"

namespace tenfold::testing {

inline const GameContent& authoredContent() {
    static const GameContent kContent = GameContent::load(TENFOLD_SOURCE_DIR "/content");
    return kContent;
}

// The managers alone, without any scene around them.
class CombatFixture : public ::testing::Test {
public:
    CombatFixture() : rt(makeOptions(random)) {}
    static RuntimeOptions makeOptions(ScriptedRandom*& out) {
        RuntimeOptions o;
        auto r = std::make_unique<ScriptedRandom>();
        out = r.get();
        o.random = std::move(r);
        return o;
    }

    void SetUp() override {
        const Managers m = addManagers(rt.sceneRoot(), authoredContent(), {.networkTime = false, .save = false});
        info = m.info;
        damage = m.damage;
        drop = m.drop;
        progress = m.progress;
        quests = m.quests;
        vip = m.vip;
        bonuses = m.bonuses;
        m.object->setActive(true);
        rt.frame(0.0);  // the boosts register when they start
    }

    Hero& hero(std::size_t slot) { return info->Heroes[slot]; }
    void setSilver(const BigNum& v) { info->money.silver = v; }
    BigNum silver() const { return info->money.silver; }
    DamageValues& dv() { return rt.statics<DamageValues>(); }
    FightCounters& fight() { return rt.statics<FightCounters>(); }
    // Every hero unhired, no base damage: tests set exactly what they need.
    void clearRoster() {
        for (auto& h : info->Heroes) {
            h.lvlNow = 0;
            h.rarity = 0;
            h.startDamage = 0;
        }
    }

    ScriptedRandom* random = nullptr;  // owned by rt; declared first so the constructor can fill it
    Runtime rt;
    GameInfo* info = nullptr;
    Damage* damage = nullptr;
    Drop* drop = nullptr;
    ProgressInfo* progress = nullptr;
    QuestsLog* quests = nullptr;
    VipSystem* vip = nullptr;
    Bonuses* bonuses = nullptr;
};

// The whole main scene on an in-memory store, as the driver and the client run it.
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
    void tap() {
        tapArea().press();
        rt().frame(1.0 / 60);
    }
    std::unique_ptr<GameSession> session;
};

}  // namespace tenfold::testing
