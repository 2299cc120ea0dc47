/*
 * Scenario lines in JSON drive a whole game session, and the tests check what the game then
 * reports. The fixture opens a session, builds a runner on it and gathers each line the runner
 * prints as parsed JSON. A test feeds steps through run(), which hands back the error text, and
 * reads the game through state(), which issues a state step of its own. Steps act on the same
 * session in order, so each run continues where the last one stopped until open() replaces both
 * objects.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "devtools/ScenarioRunner.h"
#include "persistence/NetworkClock.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace tenfold::testing {
namespace {

using nlohmann::json;

class ScenarioRunnerTest : public ::testing::Test {
public:
    void SetUp() override { open(""); }
    // Can be called again within a test to start over with another profile. A failed assertion
    // here returns from open() alone and leaves the runner null.
    void open(const std::string& profile) {
        // The runner was built on a reference to the session, so it has to go first.
        runner.reset();
        session.reset();
        SessionOptions o;
        o.contentDir = TENFOLD_SOURCE_DIR "/content";
        o.profileDir = profile;
        std::string error;
        session = GameSession::open(o, error);
        ASSERT_TRUE(session) << error;
        runner = std::make_unique<devtools::ScenarioRunner>(*session);
        // Output lines must be valid JSON, since json::parse throws on anything else. The callback
        // holds the fixture itself, which owns the runner and so outlives it.
        runner->output = [this](const std::string& line) { printed.push_back(json::parse(line)); };
    }
    // Runs the lines; gives the error of the first bad one, or "".
    std::string run(const std::string& text) {
        std::istringstream in(text);
        std::string error;
        runner->runStream(in, error);
        return error;
    }
    // Empties `printed` before asking, so lines gathered earlier are lost; check those before
    // calling this. Gives a null JSON value when nothing was printed.
    json state() {
        printed.clear();
        EXPECT_EQ(run("{\"state\": true}"), "");
        return printed.empty() ? json() : printed.back();
    }
    // Declared before the runner because members are destroyed in reverse order: the runner goes
    // while its session still exists.
    std::unique_ptr<GameSession> session;
    std::unique_ptr<devtools::ScenarioRunner> runner;
    std::vector<json> printed;
};

TEST_F(ScenarioRunnerTest, StateHasEveryPartOfTheGame) {
    ASSERT_EQ(run("{\"wait\": 2}"), "");
    const json s = state();
    for (const char* key : {"purse", "fight", "DPS", "DPC", "heroes", "artifacts", "achievements", "quests",
                            "vipLvl", "etherConverted", "elevations", "panels"})
        EXPECT_TRUE(s.contains(key)) << key;
    // Purse amounts are reported as text and levels as numbers. JSON comparison keeps the two
    // apart, so 10 would not equal "10" here.
    EXPECT_EQ(s["purse"]["silver"], "10");
    EXPECT_EQ(s["purse"]["ether"], "100");
    EXPECT_EQ(s["fight"]["lvl"], 1);
    EXPECT_EQ(s["heroes"].size(), 58u);
    EXPECT_EQ(s["heroes"][0]["lvlNow"], 1);
    EXPECT_EQ(s["achievements"]["counters"].size(), 16u);
    EXPECT_EQ(s["quests"].size(), 10u);
}

TEST_F(ScenarioRunnerTest, TapsPressesAndWaitsPlayTheGame) {
    ASSERT_EQ(run("{\"wait\": 2, \"fps\": 30}\n{\"tap\": 40}\n{\"press\": \"Canvas/Tabs/Heroes\"}"), "");
    json s = state();
    EXPECT_EQ(s["achievements"]["counters"]["press"], "40");
    EXPECT_GT(s["quests"]["clickCount"].get<int>(), 0);  // taps on a dying enemy do not count here
    EXPECT_EQ(s["panels"], json::array({"Canvas/Panels/Heroes"}));
    ASSERT_EQ(run("{\"press\": \"Canvas/Panels/Heroes/Close\"}"), "");
    EXPECT_EQ(state()["panels"], json::array());
}

TEST_F(ScenarioRunnerTest, SetChangesStateAndRefusesWholeStepsItCannotTake) {
    ASSERT_EQ(run("{\"wait\": 2}"), "");
    ASSERT_EQ(
        run(R"({"set": {"purse": {"gold": "500"}, "heroes": [{"slot": 1, "lvlNow": 10}], "fight": {"lvl": 7, "lvlMob": 10}, "vipLvl": 2}})"),
        "");
    json s = state();
    EXPECT_EQ(s["purse"]["gold"], "500");
    EXPECT_EQ(s["heroes"][1]["lvlNow"], 10);
    EXPECT_EQ(s["fight"]["lvl"], 7);
    // The step set only `lvl`; the highest level has risen along with it.
    EXPECT_EQ(s["fight"]["lvlMax"], 7);
    EXPECT_EQ(s["fight"]["enemyHP"], "2200");  // the boss of level 7: (16 + 6) x 100
    EXPECT_EQ(s["vipLvl"], 2);
    EXPECT_NE(s["DPS"], "0");
    // The gold part is valid and comes first, but slot 99 lies beyond the 58 heroes. Gold staying
    // at 500 below shows that the step is refused as a whole rather than half applied.
    const std::string error =
        run(R"({"set": {"purse": {"gold": "7"}, "heroes": [{"slot": 99, "lvlNow": 1}]}})");
    EXPECT_NE(error.find("line 1: set: each hero needs a slot"), std::string::npos) << error;
    EXPECT_EQ(state()["purse"]["gold"], "500");
}

TEST_F(ScenarioRunnerTest, TypeAndToggleWorkLikeAPlayer) {
    SceneObject& form = session->runtime().createObject("Form");
    auto& field = form.addChild("Amount").addComponent<InputField>();
    field.content = InputField::Content::Integer;
    std::string confirmed;
    // The callbacks write to locals of this test, so the form must not be edited once the body has
    // ended.
    field.onEndEdit.push_back([&](const std::string& t) { confirmed = t; });
    bool on = false;
    form.addChild("Sound").addComponent<Toggle>().onValueChanged.push_back([&](bool v) { on = v; });
    // The field turns the text down, not the runner: the step itself still counts as done and
    // gives no error.
    ASSERT_EQ(run(R"({"type": {"path": "Form/Amount", "text": "12x"}})"), "");
    EXPECT_EQ(confirmed, "");  // refused, unchanged
    ASSERT_EQ(run(R"({"type": {"path": "Form/Amount", "text": "125"}})"
                  "\n"
                  R"({"toggle": {"path": "Form/Sound", "on": true}})"),
              "");
    EXPECT_EQ(confirmed, "125");
    EXPECT_TRUE(on);
}

TEST_F(ScenarioRunnerTest, ClocksAndTheNetwork) {
    ASSERT_EQ(run(R"({"clock": {"local": "2026-12-23 08:00:00", "network": "2026-12-23-08-00-00"}})"
                  "\n"
                  R"({"wait": 4})"),
              "");
    Runtime& rt = session->runtime();
    // Only the first 16 characters, up to the minute, are compared, because the clock may have
    // moved on during the 4 s wait.
    EXPECT_EQ(rt.deviceClock().now().toStoredText().substr(0, 16), "2026-12-23 08:00");
    ASSERT_TRUE(hasNetworkTime(rt));
    // The day comes back as its midnight, so the 08:00 of the network time is dropped.
    EXPECT_EQ(networkToday(rt)->toStoredText(), "2026-12-23 00:00:00");
    ASSERT_EQ(run("{\"network\": \"down\"}\n{\"wait\": 1.5}"), "");
    const json panels = state()["panels"];
    EXPECT_NE(std::find(panels.begin(), panels.end(), "Canvas/NoInternetWindow"), panels.end()) << panels;
}

TEST_F(ScenarioRunnerTest, PausingQuitsTheGameWhileItMay) {
    ASSERT_EQ(run(R"({"wait": 2})"
                  "\n"
                  R"({"pause": true})"),
              "");
    EXPECT_TRUE(runner->hasQuit());
    EXPECT_TRUE(session->hasQuit());
    // Coming back starts the game again from the store.
    ASSERT_EQ(run(R"({"restart": true})"
                  "\n"
                  R"({"wait": 2})"),
              "");
    EXPECT_FALSE(runner->hasQuit());
}

TEST_F(ScenarioRunnerTest, BadLinesStopTheRunWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"wait\": 1}\n\n{\"wait\": oops}", "line 3: not valid JSON"},
        {"# a comment\n{\"jump\": 3}", "line 2: unknown step 'jump'"},
        {"{\"press\": \"Canvas/Nowhere\"}", "line 1: no button at 'Canvas/Nowhere'"},
        {"{\"wait\": -1}", "line 1: wait needs seconds from 0"},
        {"{\"tap\": 2, \"extra\": 1}", "line 1: unknown field 'extra'"},
        {"{\"clock\": {\"local\": \"yesterday\"}}", "line 1: clock.local needs a moment"},
        {"{\"quit\": true}\n{\"tap\": 1}",
         "line 2: the game has quit; only the clock and a restart can follow"},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh game, since valid lines before the bad one have already run, and
        // a case that quits would block the next.
        SetUp();
        const std::string error = run(c.text);
        // rfind from position 0 is a prefix test, so the message may go on with further detail.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
}

TEST_F(ScenarioRunnerTest, RestartCountsTheTimeAwayAsOfflineProgress) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char folder[] = "/tmp/tenfold-scenario-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    open(folder);
    ASSERT_EQ(run(R"({"clock": {"local": "2026-12-23 08:00:00"}})"
                  "\n"
                  R"({"wait": 2})"
                  "\n"
                  R"({"set": {"heroes": [{"slot": 1, "lvlNow": 60}, {"slot": 2, "lvlNow": 60}]}})"
                  "\n"
                  R"({"wait": 6})"),
              "");
    const json before = state();
    // Closed for an hour: the heroes fight on while the player is away.
    ASSERT_EQ(run(R"({"quit": true})"
                  "\n"
                  R"({"clock": {"local": "2026-12-23 09:00:08"}})"
                  "\n"
                  R"({"restart": true})"
                  "\n"
                  R"({"wait": 2})"),
              "");
    const json after = state();
    // An hour away gives far more levels than the 2 s of fighting since the restart could.
    EXPECT_GE(after["fight"]["lvl"].get<int>(), before["fight"]["lvl"].get<int>() + 10);
    EXPECT_EQ(after["heroes"][1]["lvlNow"], 60);
    const json panels = after["panels"];
    EXPECT_NE(std::find(panels.begin(), panels.end(), "Canvas/OfflinePanel"), panels.end()) << panels;
    std::system((std::string("rm -rf ") + folder).c_str());
}

// DPC is read only after the restart, so the value has to follow from the level that was loaded
// and not from the set step alone.
TEST_F(ScenarioRunnerTest, TapDamageAfterAStartFollowsTheLoadedTapHero) {
    ASSERT_EQ(run(R"({"wait": 2})"
                  "\n"
                  R"({"set": {"heroes": [{"slot": 0, "lvlNow": 10}]}})"
                  "\n"
                  R"({"restart": true})"
                  "\n"
                  R"({"wait": 2})"),
              "");
    EXPECT_EQ(state()["DPC"], "20");  // base damage 2 at level 10
}

TEST_F(ScenarioRunnerTest, TheReadmeExampleReproducesASave) {
    std::string error;
    ASSERT_TRUE(runner->runFile(TENFOLD_SOURCE_DIR "/examples/scenarios/reproduce-save.jsonl", error))
        << error;
    // The two lines come from the file's own steps. Calling state() before this point would clear
    // them.
    ASSERT_EQ(printed.size(), 2u);
    const json& first = printed[0];
    EXPECT_EQ(first["fight"]["lvl"], 57);
    EXPECT_EQ(first["fight"]["lvlMob"], 10);
    EXPECT_EQ(first["fight"]["lvlMax"], 61);
    EXPECT_EQ(first["purse"]["silver"], "48200000000");
    EXPECT_EQ(first["artifacts"][3]["lvlNow"], 12);
    const json& second = printed[1];
    // The player's team is far too weak for this boss: the timer runs out and the level restarts.
    EXPECT_EQ(second["fight"]["lvl"], 57);
    // Enemy 10 is the boss. Losing to it sends the count back to 1 but costs neither the level,
    // still 57, nor the highest level, still 61.
    EXPECT_EQ(second["fight"]["lvlMob"], 1);
    EXPECT_EQ(second["fight"]["lvlMax"], 61);
}

}  // namespace
}  // namespace tenfold::testing
