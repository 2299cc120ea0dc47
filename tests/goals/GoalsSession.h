// The main game on a store in memory with the scenario's network clock, for tests of the quest
// board and the achievements panel as the player sees them: buttons are pressed, labels read.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ChestRewards.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "goals/ProgressInfo.h"
#include "goals/Quest.h"
#include "goals/Quests.h"
#include "goals/QuestsLog.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace tenfold::testing {

inline DateTime questMorning() {
    return DateTime::fromCivilOrZero(2026, 12, 23, 8, 0, 0);
}

class GoalsSession : public ::testing::Test {
public:
    void SetUp() override { open(); }

    // A new game whose network clock reads `network` (none: the time service never answers); the
    // start-up has loaded the store and checked the board (4 s).
    void open(std::optional<DateTime> network = questMorning()) {
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        o.localStart = network ? *network : questMorning();
        std::string error;
        session = GameSession::open(o, error);
        ASSERT_TRUE(session) << error;
        session->setNetworkTime(network);
        rt().runFor(4.0);
    }
    // Quits as a player does and starts again from the same store.
    void restart() {
        std::string error;
        ASSERT_TRUE(session->restart(error)) << error;
        rt().runFor(4.0);
    }

    Runtime& rt() { return session->runtime(); }
    Quests& board() { return gameContext(rt()).get<Quests>(); }
    QuestsLog& counters() { return gameContext(rt()).get<QuestsLog>(); }
    GameInfo& game() { return gameContext(rt()).get<GameInfo>(); }
    Quest& card(int position) {
        return *rt().find("Canvas/Panels/Quests/Cards/Card" + std::to_string(position + 1))
                    ->getComponent<Quest>();
    }

    SceneObject* object(const std::string& path) { return rt().find(path); }
    bool shown(const std::string& path) {
        SceneObject* o = object(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        SceneObject* o = object(path);
        Label* l = o ? o->getComponent<Label>() : nullptr;
        return l ? l->text : "(no label at " + path + ")";
    }
    // A press as the player makes it; false when the button is not there, hidden or greyed.
    bool press(const std::string& path) {
        SceneObject* o = object(path);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        const bool pressed = b && b->press();
        rt().frame(1.0 / 60);
        return pressed;
    }
    bool openBoard() { return press("Canvas/Tabs/Quests"); }
    void closeBoard() { press("Canvas/Panels/Quests/Close"); }
    void reopenBoard() {
        closeBoard();
        openBoard();
    }

    // Deals the given six quest types to the cards, as a stored deal would.
    void deal(std::vector<std::int32_t> types) {
        board().questTypes = std::move(types);
        board().afterLoad();
    }
    BigNum gold() { return static_cast<BigNum>(game().money.gold); }
    BigNum ore() { return static_cast<BigNum>(game().money.ore); }
    void setGold(long amount) {
        Money m = game().money;
        m.gold = BigNum(amount);
        game().money = m;
    }

    std::unique_ptr<GameSession> session;
};

// A chest service that only counts the chests it was asked to open.
struct RecordingChests {
    explicit RecordingChests(Runtime& rt)
        : connection(rt.statics<ChestRewards>().openChest.connect([this] { ++opened; })) {}
    int opened = 0;
    Connection connection;
};

}  // namespace tenfold::testing
