// The main game with its hero list, as the player has it: rows by roster slot, the selector, the
// sheet, pressed through their buttons or called directly.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/Damage.h"
#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "goals/QuestsLog.h"
#include "heroes/HeroBuyPanel.h"
#include "heroes/HeroInfo.h"
#include "heroes/HeroLvlCount.h"
#include "heroes/HeroSlots.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace tenfold::testing {

class HeroListFixture : public ::testing::Test {
public:
    static constexpr const char* kPanel = "Canvas/Panels/Heroes";

    void SetUp() override { open(); }
    void open() {
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        std::string error;
        session = GameSession::open(o, error);
        ASSERT_TRUE(session) << error;
    }
    void restart() {
        std::string error;
        ASSERT_TRUE(session->restart(error)) << error;
    }

    Runtime& rt() { return session->runtime(); }
    GameInfo& game() { return gameContext(rt()).get<GameInfo>(); }
    Hero& hero(std::size_t slot) { return game().Heroes.at(slot); }
    HeroLvlCount& list() { return *rt().findComponent<HeroLvlCount>(); }
    HeroInfo& sheet() { return *rt().findComponent<HeroInfo>(); }
    HeroBuyPanel& row(std::size_t slot) { return *list().heroBuyPanel.at(slot); }
    // The path of a part of a hero's row ("Buy", "Info", "Respawn").
    std::string rowPath(std::size_t slot, const std::string& part = "") {
        static constexpr const char* kPages[] = {"Silver", "Shards", "Ore", "Paid"};
        const auto page = static_cast<int>(pageOf(slot, hero(slot)));
        std::string path =
            std::string(kPanel) + "/Pages/" + kPages[page] + "/List/Hero" + std::to_string(slot);
        return part.empty() ? path : path + "/" + part;
    }
    SceneObject& object(const std::string& path) {
        SceneObject* o = rt().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // A press as the player makes it; false when the button is not there, hidden or greyed.
    bool press(const std::string& path) {
        SceneObject* o = rt().find(path);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        return b && b->press();
    }
    std::string text(const std::string& path) { return object(path).getComponent<Label>()->text; }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }

    BigNum silver() { return game().money.silver; }
    BigNum gold() { return game().money.gold; }
    void setCurrency(SafeBigInt Money::*currency, const BigNum& amount) {
        Money m = game().money;
        m.*currency = amount;
        game().money = m;
    }
    void openList() {
        if (!shown(kPanel)) {
            ASSERT_TRUE(press("Canvas/Tabs/Heroes"));
        }
        rt().frame(1.0 / 60);
    }
    // Past the start: the stored game is loaded and the damage counted.
    void start() { rt().runFor(2.0); }

    std::unique_ptr<GameSession> session;
};

}  // namespace tenfold::testing
