// The main game on a store in memory with the scenario's network clock, for the VIP, gift, reward,
// offer and boost panels pressed as the player presses them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/DamageValues.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace tenfold::testing {

inline DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::fromCivilOrZero(y, mo, d, h, mi, s);
}

class RewardsSession : public ::testing::Test {
public:
    void SetUp() override { open(at(2026, 12, 23, 18, 0, 0)); }

    // A new game with the network clock at `network` (none: the time service does not answer),
    // run until the stored game is loaded.
    void open(std::optional<DateTime> network) {
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        o.localStart = network ? *network : at(2026, 12, 23, 18, 0, 0);
        std::string error;
        session = GameSession::open(o, error);
        ASSERT_TRUE(session) << error;
        session->setNetworkTime(network);
        rt().runFor(2.0);
    }

    // The player closes the game and opens it again at `moment` (both clocks).
    void reopenAt(DateTime moment) {
        session->setClockWhileClosed(moment);
        std::string error;
        ASSERT_TRUE(session->restart(error)) << error;
        session->setNetworkTime(moment);
        rt().runFor(2.0);
    }

    Runtime& rt() { return session->runtime(); }
    GameInfo& game() { return gameContext(rt()).get<GameInfo>(); }
    PrefStore& prefs() { return rt().prefs(); }
    DamageValues& damage() { return rt().statics<DamageValues>(); }

    SceneObject* find(const std::string& path) { return rt().find(path); }
    bool shown(const std::string& path) {
        SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        SceneObject* o = find(path);
        Label* l = o ? o->getComponent<Label>() : nullptr;
        return l ? l->text : "(no label at " + path + ")";
    }
    // A press as the player makes it, then one frame; false when the button is hidden or greyed.
    bool press(const std::string& path) {
        SceneObject* o = find(path);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        const bool pressed = b && b->press();
        rt().frame(1.0 / 60);
        return pressed;
    }
    void type(const std::string& path, const std::string& typed) {
        find(path)->getComponent<InputField>()->submit(typed);
        rt().frame(1.0 / 60);
    }
    BigNum purse(SafeBigInt Money::*currency) { return static_cast<BigNum>(game().money.*currency); }
    void setPurse(SafeBigInt Money::*currency, const BigNum& amount) {
        Money m = game().money;
        m.*currency = amount;
        game().money = m;
    }

    std::unique_ptr<GameSession> session;
};

}  // namespace tenfold::testing
