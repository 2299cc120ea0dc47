/*
 * Drives the online panel of a whole game session by pressing its buttons and reading its labels,
 * with the game services replaced by an in-memory double. The fixture opens the session, installs
 * the double and runs two seconds of start-up; a test then opens the panel if it needs it. Presses
 * travel through the game's own code to the double, whose public fields let a test choose the
 * answer or look at the result. The same facts are also read from the devtools JSON state, so
 * labels and state are checked against each other.
 */
#include <gtest/gtest.h>

#include "devtools/GameState.h"
#include "localization/LocalizationManager.h"
#include "online/MemoryGameServices.h"
#include "online/OnlineSettings.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace tenfold::testing {
namespace {

class GameServicesPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        std::string error;
        session = GameSession::open(o, error);
        ASSERT_TRUE(session) << error;
        auto owned = std::make_unique<MemoryGameServices>();
        // The plain pointer is taken before ownership moves into the runtime. It lets tests steer
        // the double, and it must not be used once the runtime has let go of it, as after a
        // restart.
        services = owned.get();
        useGameServices(rt(), std::move(owned));
        rt().runFor(2.0);
    }
    Runtime& rt() { return session->runtime(); }
    // False when the object or its button is missing, or when the button refuses the press; tests
    // use the last case to show that an action is not available yet.
    bool press(const std::string& path) {
        SceneObject* o = rt().find(path);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        const bool pressed = b && b->press();
        rt().frame(1.0 / 60);
        // A second frame is needed because the double answers at a poll, and a request made from
        // inside an answer waits for the poll after it. A cloud save is such a chain: the slot is
        // opened, then the bytes are committed.
        rt().frame(1.0 / 60);
        return pressed;
    }
    std::string text(const std::string& path) {
        SceneObject* o = rt().find(path);
        Label* l = o ? o->getComponent<Label>() : nullptr;
        return l ? l->text : "(no label at " + path + ")";
    }
    void open() {
        ASSERT_TRUE(press("Canvas/Tabs/Settings"));
        ASSERT_TRUE(press("Canvas/Panels/Settings/Online"));
        ASSERT_TRUE(rt().find(kPanel)->activeInHierarchy());
        // Opening the online panel must also put the settings panel away, so both sides of the
        // switch are checked.
        ASSERT_FALSE(rt().find("Canvas/Panels/Settings")->activeSelf());
    }
    // Submits the name to the input field; signing in still takes a press of its own.
    bool type(const std::string& name) {
        return rt().find(std::string(kPanel) + "/Account/Name")->getComponent<InputField>()->submit(name);
    }
    static constexpr const char* kPanel = "Canvas/Panels/Online";
    std::unique_ptr<GameSession> session;
    MemoryGameServices* services = nullptr;
};

TEST_F(GameServicesPanelTest, SignInSaveAndLoadAsThePlayerDoes) {
    open();
    const std::string p = kPanel;
    EXPECT_EQ(text(p + "/Account/Player"), "Not signed in");
    EXPECT_FALSE(press(p + "/Cloud/Save")) << "the cloud waits for a sign-in";
    EXPECT_FALSE(press(p + "/Account/SignOut"));

    type("no spaces allowed");
    // The press itself is accepted even with a bad name. The refusal shows in the label, and the
    // double stays signed out.
    EXPECT_TRUE(press(p + "/Account/SignIn"));
    EXPECT_EQ(text(p + "/Account/Player"), "Letters, digits, . _ - (up to 40)");
    EXPECT_FALSE(services->authenticated);

    type("ann");
    EXPECT_TRUE(press(p + "/Account/SignIn"));
    EXPECT_EQ(text(p + "/Account/Player"), "Signed in as ann");
    EXPECT_EQ(devtools::stateToJson(rt())["online"]["player"], "ann");
    EXPECT_EQ(devtools::stateToJson(rt())["online"]["signedIn"], true);

    EXPECT_TRUE(press(p + "/Cloud/Save"));
    EXPECT_EQ(text(p + "/Cloud/Status"), "Saved: cloud save 1");
    EXPECT_TRUE(press(p + "/Cloud/Save"));
    EXPECT_TRUE(press(p + "/Cloud/Load"));
    // Two saves came before, so the load must bring back count 2, not 1.
    EXPECT_EQ(text(p + "/Cloud/Status"), "Loaded: cloud save 2");
    EXPECT_EQ(devtools::stateToJson(rt())["online"]["cloud"]["SaveCount"], 2);

    LocalizationManager::SetLanguage(rt(), 1);
    // Read with no frame run since the language change, so the labels must be rewritten at once,
    // keeping the player name and the save number.
    EXPECT_EQ(text(p + "/Account/Player"), "Вы вошли как ann");
    EXPECT_EQ(text(p + "/Cloud/Status"), "Загружено: облачное сохранение 2");

    EXPECT_TRUE(press(p + "/Account/SignOut"));
    EXPECT_EQ(text(p + "/Account/Player"), "Вход не выполнен");
    EXPECT_FALSE(press(p + "/Cloud/Load"));
}

TEST_F(GameServicesPanelTest, ASaveTheCloudDidNotKeepLeavesTheRecordAsItWas) {
    open();
    const std::string p = kPanel;
    type("ann");
    ASSERT_TRUE(press(p + "/Account/SignIn"));
    ASSERT_TRUE(press(p + "/Cloud/Save"));
    // The whole record is kept for comparison, so a change to any part of it by the failed save
    // shows up.
    const nlohmann::json saved = devtools::stateToJson(rt())["online"]["cloud"];
    ASSERT_EQ(saved["SaveCount"], 1);

    rt().runFor(2.0);  // a later moment, which a save would take as its own
    // Opening the slot still succeeds; the failure comes at the second step, the commit, and the
    // slot keeps its earlier bytes.
    services->commitStatus = SavedGameStatus::TimeoutError;
    EXPECT_TRUE(press(p + "/Cloud/Save"));
    EXPECT_EQ(text(p + "/Cloud/Status"), "The cloud did not answer (TimeoutError)");
    EXPECT_EQ(devtools::stateToJson(rt())["online"]["cloud"], saved) << "neither the count nor the moment";

    // The next save that the cloud keeps is the second.
    services->commitStatus = SavedGameStatus::Success;
    EXPECT_TRUE(press(p + "/Cloud/Save"));
    EXPECT_EQ(text(p + "/Cloud/Status"), "Saved: cloud save 2");
    EXPECT_TRUE(press(p + "/Cloud/Load"));
    // Three presses of Save, one of them failed: the count goes 1, 1, 2. Loading it back shows
    // that the cloud copy holds the same number.
    EXPECT_EQ(devtools::stateToJson(rt())["online"]["cloud"]["SaveCount"], 2);
}

TEST_F(GameServicesPanelTest, AKeptAccountSignsInAgainAtTheNextStartAndSetNamesThePlayer) {
    services->setLocalPlayerName("ann");
    services->setAccountKey("k1");
    rt().runFor(6.0);  // the five-second save writes the account
    std::string error;
    ASSERT_TRUE(session->restart(error)) << error;
    // A new double starts with no name, no key and signed out, so whatever it holds after the next
    // two seconds was put there by the restarted game.
    auto owned = std::make_unique<MemoryGameServices>();
    MemoryGameServices* next = owned.get();
    useGameServices(rt(), std::move(owned));
    rt().runFor(2.0);
    EXPECT_EQ(next->localPlayerName(), "ann");
    EXPECT_EQ(next->accountKey(), "k1");
    // No button was pressed: the start itself signed in with the kept account.
    EXPECT_TRUE(next->authenticated);

    ASSERT_TRUE(devtools::applySet(rt(), {{"online", {{"player", "zed"}}}}, error)) << error;
    EXPECT_EQ(devtools::stateToJson(rt())["online"]["player"], "zed");
    EXPECT_FALSE(devtools::stateToJson(rt())["online"].contains("key")) << "the key stays out of the state";
}

TEST_F(GameServicesPanelTest, TheListsSayWhenTheyAreEmptyOrFailed) {
    open();
    const std::string p = kPanel;
    // Set directly on the double, which is enough for the lists because they need a signed-in
    // player and not the sign-in steps.
    services->authenticated = true;
    EXPECT_TRUE(press(p + "/Lists/Achievements"));
    EXPECT_EQ(text(p + "/Lists/Title"), "No achievements yet");
    EXPECT_TRUE(press(p + "/Lists/Leaderboard"));
    EXPECT_EQ(text(p + "/Lists/Title"), "No scores yet");
    services->authenticated = false;
    EXPECT_TRUE(press(p + "/Lists/Leaderboard"));
    // The double's score list reports success whether signed in or not, so this failure has to be
    // decided before its answer is used.
    EXPECT_EQ(text(p + "/Lists/Title"), "The list could not be loaded");
}

}  // namespace
}  // namespace tenfold::testing
