// Keyboard play as a player meets it: each key presses the very button a finger would, a window
// over that button takes the key as it takes the finger, Escape closes the top window, the tap
// key taps at most ten times a second (pressed again and again or held down), and the mute key is
// remembered.
#include <gtest/gtest.h>

#include <string>

#include "ComfortWorld.h"
#include "comfort/ComfortSettings.h"
#include "comfort/KeyboardPlay.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

using testsupport::ComfortGame;

class KeyboardPlayTest : public ::testing::Test {
public:
    KeyboardPlayTest() : game("tenfold-keys"), keys(game.rt().statics<KeyBindings>()) {
        EXPECT_EQ(game.play("{\"wait\": 2}"), "");
    }
    // Frames of 1/60 s with the held keys acting in each, as the client runs them.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            keys.update(game.rt());
            game.rt().frame(1.0 / 60.0);
        }
    }
    long long taps() {
        return std::stoll(game.state()["achievements"]["counters"]["press"].get<std::string>());
    }
    void closeEveryPanel() {
        for (const auto& panel : game.rt().find("Canvas/Panels")->children()) panel->setActive(false);
    }

    ComfortGame game;
    KeyboardPlay keys;
};

TEST_F(KeyboardPlayTest, EveryPressKeyPressesTheButtonOfItsRow) {
    int pressRows = 0;
    for (const KeyBinding& row : keys.bindings().rows) {
        if (row.action != KeyBinding::Action::Press) continue;
        ++pressRows;
        SCOPED_TRACE(row.key + " -> " + row.target);
        SceneObject* target = game.rt().find(row.target);
        ASSERT_TRUE(target && target->getComponent<Button>());
        int pressed = 0;
        Connection c = target->getComponent<Button>()->listen([&] { ++pressed; });
        EXPECT_TRUE(keys.keyDown(game.rt(), row.key));
        EXPECT_EQ(pressed, 1);
        frames(1);
        closeEveryPanel();
    }
    EXPECT_EQ(pressRows, 19)
        << "eight skills, the seven tabs with a panel and the fight's four reward buttons";
    EXPECT_FALSE(keys.keyDown(game.rt(), "F7")) << "a key of no row does nothing";
}

TEST_F(KeyboardPlayTest, TabKeysOpenAndCloseTheirPanelsAndEscapeClosesTheTopWindow) {
    keys.keyDown(game.rt(), "h");  // keys are named without regard to case
    EXPECT_TRUE(game.shown("Canvas/Panels/Heroes"));
    keys.keyDown(game.rt(), "H");
    EXPECT_FALSE(game.shown("Canvas/Panels/Heroes"));

    keys.keyDown(game.rt(), "O");
    ASSERT_TRUE(game.shown("Canvas/Panels/Settings"));
    ASSERT_EQ(game.play("{\"press\": \"Canvas/Panels/Settings/ComfortOpen/Open\"}"), "");
    ASSERT_EQ(game.play("{\"press\": \"Canvas/Panels/Settings/Comfort/Mute/KeysButton\"}"), "");
    ASSERT_TRUE(game.shown("Canvas/Panels/Settings/Comfort/Keys"));
    keys.keyDown(game.rt(), "Escape");
    EXPECT_FALSE(game.shown("Canvas/Panels/Settings/Comfort/Keys"));
    EXPECT_TRUE(game.shown("Canvas/Panels/Settings/Comfort"));
    keys.keyDown(game.rt(), "Escape");
    EXPECT_FALSE(game.shown("Canvas/Panels/Settings/Comfort"));
    EXPECT_TRUE(game.shown("Canvas/Panels/Settings"));
    keys.keyDown(game.rt(), "Escape");
    EXPECT_FALSE(game.shown("Canvas/Panels/Settings"));
    EXPECT_TRUE(keys.keyDown(game.rt(), "Escape")) << "with no window open it does nothing";
    EXPECT_FALSE(game.shown("Canvas/Panels/Settings"));
}

TEST_F(KeyboardPlayTest, EscapeClosesTheWelcomeAsItsThanksButtonDoes) {
    game.rt().find("Canvas/Fight/Offers/Encouragement")->setActive(true);
    keys.keyDown(game.rt(), "Escape");
    EXPECT_FALSE(game.shown("Canvas/Fight/Offers/Encouragement"));
    // The same name elsewhere is no close button: an artifact's offer is not taken by Escape.
    game.rt().find("Canvas/Panels/Artifacts")->setActive(true);
    game.rt().find("Canvas/Panels/ArtifactOffer")->setActive(true);
    keys.keyDown(game.rt(), "Escape");
    EXPECT_TRUE(game.shown("Canvas/Panels/ArtifactOffer")) << "its Take button was not pressed";
}

TEST_F(KeyboardPlayTest, AWindowOverAButtonTakesItsKeyAsItTakesAFinger) {
    game.rt().find("Canvas/OfflinePanel")->setActive(true);
    const long long before = taps();
    keys.keyDown(game.rt(), "H");
    keys.keyDown(game.rt(), "Space");
    frames(1);
    EXPECT_FALSE(game.shown("Canvas/Panels/Heroes"));
    EXPECT_EQ(taps(), before);
}

TEST_F(KeyboardPlayTest, TheTapKeyTapsAtMostAtTheHumanRate) {
    long long before = taps();
    keys.keyDown(game.rt(), "Space");
    for (int i = 0; i < 4; ++i) keys.keyDown(game.rt(), "Space");  // pressed again within the frame
    keys.keyUp("Space");
    frames(1);
    EXPECT_EQ(taps(), before + 1);

    // Held down for two seconds, with the system's repetitions coming between: 10 a second.
    frames(12);
    before = taps();
    keys.keyDown(game.rt(), "Space");
    for (int i = 0; i < 120; ++i) {
        if (i % 2 == 0) keys.keyDown(game.rt(), "Space", /*repeat=*/true);
        frames(1);
    }
    keys.keyUp("Space");
    const long long held = taps() - before;
    EXPECT_GE(held, 20);
    EXPECT_LE(held, 21);
    frames(30);
    EXPECT_EQ(taps() - before, held) << "a released key stops";

    // Pressed again and again, faster than the rate: still 10 a second.
    frames(30);
    before = taps();
    for (int i = 0; i < 60; ++i) {
        keys.keyDown(game.rt(), "Space");
        keys.keyUp("Space");
        frames(1);
    }
    const long long pressed = taps() - before;
    EXPECT_GE(pressed, 10);
    EXPECT_LE(pressed, 11);
}

TEST_F(KeyboardPlayTest, TheMuteKeyIsRemembered) {
    EXPECT_FALSE(comfort::muted(game.rt().prefs()));
    keys.keyDown(game.rt(), "M");
    EXPECT_TRUE(comfort::muted(game.rt().prefs()));
    ASSERT_EQ(game.play("{\"restart\": true}\n{\"wait\": 1}"), "");
    EXPECT_EQ(game.state()["comfort"]["muted"], 1);
    KeyboardPlay again(game.rt().statics<KeyBindings>());
    again.keyDown(game.rt(), "M");
    EXPECT_FALSE(comfort::muted(game.rt().prefs()));
}

}  // namespace
}  // namespace tenfold
