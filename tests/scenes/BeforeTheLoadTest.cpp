// The second before the stored game is loaded: whatever the player presses then, no rule takes,
// grants or stamps anything in the store (a grant would land in the unloaded purse and be lost to
// the load, while its day was already stamped).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "core/GameInfo.h"
#include "persistence/Save.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace tenfold::testing {
namespace {

std::unique_ptr<GameSession> openGame() {
    SessionOptions o;
    o.contentDir = TENFOLD_SOURCE_DIR "/content";
    o.localStart = DateTime::fromCivilOrZero(2026, 12, 23, 12, 0, 0);
    std::string error;
    auto session = GameSession::open(o, error);
    EXPECT_TRUE(session) << error;
    if (session) session->setNetworkTime(DateTime::fromCivilOrZero(2026, 12, 23, 12, 0, 0));
    return session;
}

Save& saveOf(GameSession& s) {
    return *s.runtime().findComponent<Save>();
}

// Presses every button as it comes into sight, one a frame, those a press just revealed first
// (the panel it opened), and gives the paths pressed; `shown` gathers every button seen on screen.
std::set<std::string> pressEverything(Runtime& rt, double untilSeconds, std::set<std::string>& shown) {
    std::set<std::string> pressed, seen, everPressed;
    while (rt.clock().scaledTime() < untilSeconds) {
        std::vector<Button*> buttons;
        rt.sceneRoot().collectComponents(buttons);
        // What the last press revealed first, each panel's Close last.
        Button* next = nullptr;
        int nextRank = 3;
        for (Button* b : buttons) {
            if (b->isDestroyed() || !b->object().activeInHierarchy()) continue;
            const std::string path = b->object().path();
            shown.insert(path);
            if (!b->interactable) continue;
            const bool isNew = seen.insert(path).second;
            const int rank = b->object().name() == "Close" ? 2 : isNew ? 0 : 1;
            if (pressed.count(path) || rank >= nextRank) continue;
            next = b;
            nextRank = rank;
        }
        if (!next) {  // all pressed: again, for what a clock's answer brought to life
            everPressed.insert(pressed.begin(), pressed.end());
            pressed.clear();
            seen.clear();
            rt.frame(0.004);
            continue;
        }
        pressed.insert(next->object().path());
        next->press();
        rt.frame(0.004);
    }
    everPressed.insert(pressed.begin(), pressed.end());
    return everPressed;
}

TEST(BeforeTheLoad, EveryButtonPressedBeforeTheLoadLeavesTheStoreAsItWas) {
    // A player's game of the day before: gold in the purse, the calendar's first gift waiting.
    auto played = openGame();
    ASSERT_TRUE(played);
    played->runtime().runFor(3.0);
    Money m = gameContext(played->runtime()).get<GameInfo>().money;
    m.gold = BigNum(500);
    m.silver = BigNum(1000);
    gameContext(played->runtime()).get<GameInfo>().money = m;
    std::string error;
    ASSERT_TRUE(played->restart(error)) << error;

    Runtime& rt = played->runtime();
    rt.frame(0.02);
    ASSERT_FALSE(saveOf(*played).hasLoaded);
    const PrefEntries before = rt.prefs().entries();
    std::set<std::string> shown;
    const std::set<std::string> pressed = pressEverything(rt, 0.9, shown);
    ASSERT_FALSE(saveOf(*played).hasLoaded) << "the presses ran past the load";
    EXPECT_GT(pressed.size(), 20u);
    EXPECT_TRUE(shown.count("Canvas/Panels/Gifts/Take")) << "the daily gift's button was on screen";
    for (const auto& [key, value] : rt.prefs().entries()) {
        // A payment on the test store's sheet is the store's own record, kept in the profile; its
        // grant waits for the load.
        if (key.starts_with("SandboxStore")) continue;
        const auto it = before.find(key);
        EXPECT_TRUE(it != before.end() && it->second == value) << key << " was written before the load";
    }
    for (const auto& [key, value] : before)
        EXPECT_TRUE(rt.prefs().entries().count(key)) << key << " was removed before the load";

    // Loaded, the same gift is there to take and reaches the purse, which keeps the player's gold.
    rt.runFor(2.0);
    ASSERT_TRUE(saveOf(*played).hasLoaded);
    const GameInfo& game = gameContext(rt).get<GameInfo>();
    EXPECT_GE(static_cast<BigNum>(game.money.gold), BigNum(500));
    EXPECT_EQ(rt.prefs().getInt("DailyGift", 0), 0);
    Button* take = rt.find("Canvas/Panels/Gifts/Take")->getComponent<Button>();
    if (!rt.find("Canvas/Panels/Gifts")->activeInHierarchy())
        rt.find("Canvas/Fight/Gifts")->getComponent<Button>()->press();
    rt.frame(0.02);
    ASSERT_TRUE(take->press());
    rt.frame(0.02);
    EXPECT_EQ(rt.prefs().getInt("DailyGift", 0), 1);
}

}  // namespace
}  // namespace tenfold::testing
