// The main game with the daily boss, on a store in memory and the scenario's network clock: the
// Boss tab, the boss room and its panels pressed as the player presses them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "boss/AttackDaylyBoss.h"
#include "boss/NeedRoom.h"
#include "core/DamageValues.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace tenfold::testing {

// 5 h 7 min 9 s before midnight.
inline DateTime bossEvening() {
    return DateTime::fromCivilOrZero(2026, 12, 23, 18, 52, 51);
}

class BossSession : public ::testing::Test {
public:
    static constexpr const char* kArena = "Canvas/BossRoom/Arena";
    static constexpr const char* kPanel = "Canvas/Panels/Boss";

    void SetUp() override { open(); }
    void open(std::optional<DateTime> network = bossEvening()) {
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        o.localStart = network ? *network : bossEvening();
        std::string error;
        session = GameSession::open(o, error);
        ASSERT_TRUE(session) << error;
        session->setNetworkTime(network);
        rt().runFor(2.0);
    }

    Runtime& rt() { return session->runtime(); }
    GameInfo& game() { return gameContext(rt()).get<GameInfo>(); }
    AttackDaylyBoss& fight() { return *rt().findComponent<AttackDaylyBoss>(); }
    NeedRoom& room() { return *rt().findComponent<NeedRoom>(); }
    PrefStore& prefs() { return rt().prefs(); }
    DamageValues& damage() { return rt().statics<DamageValues>(); }

    bool shown(const std::string& path) {
        SceneObject* o = rt().find(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        SceneObject* o = rt().find(path);
        Label* l = o ? o->getComponent<Label>() : nullptr;
        return l ? l->text : "(no label at " + path + ")";
    }
    float slider(const std::string& path) { return rt().find(path)->getComponent<Slider>()->value; }
    // A press as the player makes it, then one frame; false when the button is hidden or greyed.
    bool press(const std::string& path) {
        SceneObject* o = rt().find(path);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        const bool pressed = b && b->press();
        rt().frame(1.0 / 60);
        return pressed;
    }
    BigNum gold() { return game().money.gold; }
    void setGold(const BigNum& amount) {
        Money m = game().money;
        m.gold = amount;
        game().money = m;
    }
    void hire(std::size_t slot, std::int32_t lvl = 5) { game().Heroes.at(slot).lvlNow = lvl; }

    // Opens the Boss tab and buys today's first attempt from its panel; the room is shown after
    // its switch.
    void buyFirstAttempt() {
        ASSERT_TRUE(press("Canvas/Tabs/Boss"));
        ASSERT_TRUE(shown(kPanel));
        ASSERT_TRUE(press(std::string(kPanel) + "/Fight"));
        rt().runFor(0.6);
        ASSERT_TRUE(room().bossRoomShown());
        ASSERT_TRUE(fight().isFighting);
    }
    // Enough damage per second to kill the boss of any level with the first tick.
    void overwhelm() { damage().DPS = BigNum::parse("1" + std::string(400, '0')).value(); }
    // Kills the boss with the first tick and waits for the way back to the main room.
    void killBoss() {
        overwhelm();
        rt().runFor(2.5);
    }

    std::unique_ptr<GameSession> session;
};

}  // namespace tenfold::testing
