// The settings panel as a player meets it: the Settings tab opens it, its language switch turns
// every label of the screen at once and is remembered at the next start (a run's --lang wins for
// that run and stores nothing), and the server clock runs there once the network has answered.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "devtools/ScenarioRunner.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"
#include "persistence/Reseter.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Each open() is one start of the game, and the profile folder is what links one start to the
// next.
class SettingsPanelTest : public ::testing::Test {
public:
    void TearDown() override {
        // The runner was built on the session, so it goes first; the folder goes last, when no
        // session works on it any more.
        runner.reset();
        session.reset();
        if (!profile.empty()) fs::remove_all(profile);
    }
    // A new start of the game; with `onProfile` on a profile folder kept across starts.
    void open(std::optional<int> language = std::nullopt, bool onProfile = false) {
        // The old game must be gone before the new one opens. Assigning over session alone would
        // run GameSession::open while the old session still lived on the same profile.
        runner.reset();
        session.reset();
        // The folder is named once per test and kept for later starts, and the process id keeps
        // test processes running side by side out of each other's folder.
        if (onProfile && profile.empty())
            profile = fs::temp_directory_path() / ("tenfold-settings-" + std::to_string(::getpid()));
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        o.profileDir = onProfile ? profile.string() : "";
        // A fixed system language makes the first start English on whatever machine runs the test.
        o.systemLanguage = "en_US.UTF-8";
        // An empty optional stands for a run without --lang, which leaves the choice to the
        // profile or the system language.
        o.language = language;
        std::string error;
        session = GameSession::open(o, error);
        ASSERT_TRUE(session) << error;
        runner = std::make_unique<devtools::ScenarioRunner>(*session);
        // The runner's lines are kept as JSON; a line that is not JSON throws here and fails the
        // test.
        runner->output = [this](const std::string& line) { printed.push_back(json::parse(line)); };
    }
    // Gives the runner's error text, so an empty string means the steps passed. Line numbers in an
    // error count from the start of this call's text.
    std::string run(const std::string& lines) {
        std::istringstream in(lines);
        std::string error;
        runner->runStream(in, error);
        return error;
    }
    json state() {
        // Cleared first, so the last line printed belongs to this request and not to an earlier
        // step.
        printed.clear();
        EXPECT_EQ(run("{\"state\": true}"), "");
        return printed.empty() ? json() : printed.back();
    }
    Runtime& rt() { return session->runtime(); }
    // A missing object or label gives a text that names the path, so a comparison fails readably
    // instead of crashing on null.
    std::string text(const std::string& path) {
        SceneObject* o = rt().find(path);
        Label* l = o ? o->getComponent<Label>() : nullptr;
        return l ? l->text : "(no label at " + path + ")";
    }
    // Every created localized label shows its key's text in that language; gives how many.
    int expectEveryLabelIn(int language) {
        int seen = 0;
        // A std::function because the walk calls itself, which a lambda held in auto cannot do by
        // name.
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
            // Labels not created yet are skipped and not counted. Whether an object is active is
            // not asked, so created labels on closed panels are checked too.
            if (const auto* t = o.getComponent<LocalizedText>(); t && t->isCreated()) {
                ++seen;
                EXPECT_EQ(t->text->text, LocalizationManager::GetTranslate(rt(), t->key, language))
                    << o.path();
            }
            for (const auto& child : o.children()) walk(*child);
        };
        walk(rt().sceneRoot());
        return seen;
    }
    // The path must name an existing object with an Image; text() above is the helper that
    // tolerates a missing one.
    std::string picture(const std::string& path) { return rt().find(path)->getComponent<Image>()->picture; }

    static constexpr const char* kEnglish = "Canvas/Panels/Settings/Language/English";
    static constexpr const char* kRussian = "Canvas/Panels/Settings/Language/Russian";

    fs::path profile;
    // Declared before the runner, so that the runner is destroyed first even without TearDown's
    // resets.
    std::unique_ptr<GameSession> session;
    std::unique_ptr<devtools::ScenarioRunner> runner;
    std::vector<json> printed;
};

TEST_F(SettingsPanelTest, TheSwitchTurnsEveryLabelAtOnceAndTheNextStartKeepsIt) {
    open(std::nullopt, true);
    ASSERT_EQ(run("{\"wait\": 2}\n{\"press\": \"Canvas/Tabs/Settings\"}"), "");
    EXPECT_EQ(state()["panels"], json::array({"Canvas/Panels/Settings"}));
    // The count guards the check itself: a walk that found no labels would otherwise pass with
    // nothing compared.
    EXPECT_GT(expectEveryLabelIn(0), 15);
    EXPECT_EQ(text("Canvas/Tabs/Settings/Label"), "Settings");
    // The green button marks the language in use, so the two pictures must trade places after the
    // press.
    EXPECT_EQ(picture(kEnglish), "ui/buttonGreen");
    EXPECT_EQ(picture(kRussian), "ui/button");

    ASSERT_EQ(run(std::string("{\"press\": \"") + kRussian + "\"}"), "");
    // No wait step lies between the press and these checks, so a label that turned only after some
    // later time would fail.
    expectEveryLabelIn(1);
    EXPECT_EQ(text("Canvas/Tabs/Settings/Label"), "Настройки");
    EXPECT_EQ(text("Canvas/Panels/Settings/Title"), "Настройки");
    EXPECT_EQ(text("Canvas/Top/DpsCaption"), "Урон/сек");
    EXPECT_EQ(picture(kRussian), "ui/buttonGreen");
    EXPECT_EQ(picture(kEnglish), "ui/button");
    // The default of -1 tells a missing entry from a stored 0, which is English.
    EXPECT_EQ(rt().prefs().getInt("Language", -1), 1) << "the switch stores the choice at once";
    // language is what the run shows and languageChoice what the player chose; they agree here and
    // part when a run is started with its own language.
    const json s = state();
    EXPECT_EQ(s["language"], 1);
    EXPECT_EQ(s["languageChoice"], 1);

    // A heroes panel opened later in the run is in Russian from the start.
    ASSERT_EQ(run("{\"press\": \"Canvas/Tabs/Heroes\"}"), "");
    EXPECT_EQ(text("Canvas/Panels/Heroes/Title"), "Герои");

    // The system language is still English and no language is passed, so a 1 after this start can
    // come from the profile alone.
    open(std::nullopt, true);
    ASSERT_EQ(run("{\"wait\": 1}"), "");
    EXPECT_EQ(state()["language"], 1);
    expectEveryLabelIn(1);
}

TEST_F(SettingsPanelTest, ARunsLanguageWinsForThatRunAndStoresNothing) {
    // Three starts on one profile: the first stores Russian, the second runs in English by
    // override, and the third shows what the second left in the store.
    open(std::nullopt, true);
    ASSERT_EQ(run(std::string("{\"wait\": 2}\n{\"press\": \"Canvas/Tabs/Settings\"}\n{\"press\": \"") +
                  kRussian + "\"}\n{\"wait\": 6}"),
              "");
    // Index 0 is a real override and differs from the empty optional; the run shows 0 while the
    // stored choice stays 1.
    open(0, true);
    ASSERT_EQ(run("{\"wait\": 6}"), "");  // past a save
    json s = state();
    EXPECT_EQ(s["language"], 0);
    EXPECT_EQ(s["languageChoice"], 1);
    expectEveryLabelIn(0);
    // Had the second run saved its override, this start would come up as 0.
    open(std::nullopt, true);
    EXPECT_EQ(state()["language"], 1);
}

TEST_F(SettingsPanelTest, TheSetStepChoosesALanguageAsTheSwitchDoesAndTheResetKeepsIt) {
    open();
    ASSERT_EQ(run("{\"wait\": 1}\n{\"set\": {\"language\": 1}}"), "");
    expectEveryLabelIn(1);
    json s = state();
    EXPECT_EQ(s["language"], 1);
    EXPECT_EQ(s["languageChoice"], 1);
    // An index past the end and a string get the same refusal, and the language stays at the 1 set
    // before.
    EXPECT_EQ(run("{\"set\": {\"language\": 2}}"),
              "line 1: set: language needs a language index from 0 to 1");
    EXPECT_EQ(run("{\"set\": {\"language\": \"ru\"}}"),
              "line 1: set: language needs a language index from 0 to 1");
    EXPECT_EQ(state()["language"], 1);
    // The full reset returns the progress, not the player's settings.
    rt().find("Canvas/Reseter")->getComponent<Reseter>()->ResetAll();
    EXPECT_EQ(state()["languageChoice"], 1);
    EXPECT_EQ(state()["language"], 1);
}

TEST_F(SettingsPanelTest, TheServerClockRunsOnceTheNetworkHasAnswered) {
    // No clock step is given, so no network reply arrives and both fields keep their dash.
    open();
    ASSERT_EQ(run("{\"wait\": 2}\n{\"press\": \"Canvas/Tabs/Settings\"}\n{\"wait\": 0.1}"), "");
    EXPECT_EQ(text("Canvas/Panels/Settings/Clock/ServerTime"), "—") << "no reply yet: no network time";
    EXPECT_EQ(text("Canvas/Panels/Settings/Clock/LastAnswer"), "—");

    open();
    // The device's clock is set an hour behind the network's, so a panel that showed local time
    // would read 20:15 and fail.
    ASSERT_EQ(run("{\"clock\": {\"local\": \"2026-12-23 20:15:00\", \"network\": \"2026-12-23-21-15-00\"}}\n"
                  "{\"wait\": 0.5}\n{\"press\": \"Canvas/Tabs/Settings\"}"),
              "");
    EXPECT_EQ(text("Canvas/Panels/Settings/Clock/ServerTime"), "21:15:00");
    EXPECT_EQ(text("Canvas/Panels/Settings/Clock/LastAnswer"), "2026-12-23 21:15:00");
    // The clock runs on every second between the replies, which come every 3 s.
    ASSERT_EQ(run("{\"wait\": 1}"), "");
    // About 1.5 s have run since the clock was set, so the display has moved one second while the
    // last answer still stands at the first reply.
    EXPECT_EQ(text("Canvas/Panels/Settings/Clock/ServerTime"), "21:15:01");
    EXPECT_EQ(text("Canvas/Panels/Settings/Clock/LastAnswer"), "2026-12-23 21:15:00");
    ASSERT_EQ(run("{\"wait\": 1}"), "");
    EXPECT_EQ(text("Canvas/Panels/Settings/Clock/ServerTime"), "21:15:02");
    ASSERT_EQ(run("{\"wait\": 2}"), "");
    // About 4.5 s in: the clock shows :04, and the reply that came at 3 s has moved the last
    // answer from :00 to :03.
    EXPECT_EQ(text("Canvas/Panels/Settings/Clock/ServerTime"), "21:15:04");
    EXPECT_EQ(text("Canvas/Panels/Settings/Clock/LastAnswer"), "2026-12-23 21:15:03");
}

}  // namespace
}  // namespace tenfold::testing
