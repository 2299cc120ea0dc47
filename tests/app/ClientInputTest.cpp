// The client's own input path for the fight: mouse clicks go through the client's input router
// (SDL events, the hit test, the button) and keys through keyboard play, as the window's event loop
// sends them. Fast clicking reaches the taps-per-second achievement's top level; the tap key keeps
// to its rate.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "InputRouter.h"
#include "SceneRenderer.h"
#include "comfort/KeyBindings.h"
#include "comfort/KeyboardPlay.h"
#include "devtools/GameState.h"
#include "platform/ScreenLayout.h"
#include "scenes/GameSession.h"

namespace tenfold::testing {
namespace {

constexpr std::size_t kNewbie = 4;  // the achievement of taps inside one second

class ClientInputTest : public ::testing::Test {
public:
    void SetUp() override {
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        std::string error;
        session = GameSession::open(o, error);
        ASSERT_TRUE(session) << error;
        rt().runFor(2.0);
        keys = std::make_unique<KeyboardPlay>(rt().statics<KeyBindings>());
    }
    Runtime& rt() { return session->runtime(); }
    // One frame of the window's loop: the layout of the last frame takes the events, the held keys
    // act, then the rules run.
    void frame() {
        keys->update(rt());
        rt().frame(1.0 / 60);
        layout.build(rt());
    }
    // A left click at the middle of the fight's tap area, in window pixels.
    void click() {
        const ScreenNode* area = layout.find(rt().find("Canvas/Fight/TapArea"));
        ASSERT_NE(area, nullptr);
        SDL_Event e{};
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(view.px(area->rect.x + area->rect.w / 2, 0).x);
        e.button.y = static_cast<Sint32>(view.px(0, area->rect.y + area->rect.h / 2).y);
        e.type = SDL_MOUSEBUTTONDOWN;
        input.handle(e, rt(), layout, view, false);
        e.type = SDL_MOUSEBUTTONUP;
        input.handle(e, rt(), layout, view, false);
    }
    nlohmann::json state() { return devtools::stateToJson(rt()); }
    long long newbie() {
        return std::stoll(state()["achievements"]["counters"]["newbie"].get<std::string>());
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<KeyboardPlay> keys;
    client::InputRouter input;
    ScreenLayout layout;
    client::View view = client::View::fit(540, 960);
};

TEST_F(ClientInputTest, ThirtyClicksInsideASecondReachTheTopOfTheTapsPerSecondLadder) {
    layout.build(rt());
    ASSERT_EQ(state()["achievements"]["levels"][kNewbie], 0);
    // Two clicks a frame at 30 frames a second for two seconds, so one whole counting second lies
    // inside, whenever it began.
    for (int i = 0; i < 60; ++i) {
        click();
        click();
        rt().frame(1.0 / 30);
        layout.build(rt());
    }
    EXPECT_GE(newbie(), 30);
    EXPECT_EQ(state()["achievements"]["levels"][kNewbie], 3);
}

TEST_F(ClientInputTest, TheTapKeyStaysAtTenASecondBesideTheClicks) {
    layout.build(rt());
    const auto press = [&] {
        return std::stoll(state()["achievements"]["counters"]["press"].get<std::string>());
    };
    long long before = press();
    for (int i = 0; i < 30; ++i) {  // half a second of key presses, one a frame
        keys->keyDown(rt(), "Space");
        keys->keyUp("Space");
        frame();
    }
    EXPECT_LE(press() - before, 6);
    EXPECT_LT(state()["achievements"]["levels"][kNewbie], 1);
    // The clicks in between are never held back by the key's rate.
    for (int i = 0; i < 12; ++i) frame();
    before = press();
    keys->keyDown(rt(), "Space");
    click();
    click();
    frame();
    keys->keyUp("Space");
    EXPECT_EQ(press() - before, 3);
}

}  // namespace
}  // namespace tenfold::testing
