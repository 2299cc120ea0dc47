// The game services of the scenario's network, played through the panel as in the screenshots: a
// save after another device saved keeps that device's copy and says so, until this game loads it.
#include <gtest/gtest.h>

#include <sstream>

#include "devtools/ScenarioRunner.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"

namespace tenfold::testing {
namespace {

TEST(ScenarioGameServiceTest, ASaveBehindAnotherDevicesKeepsItsCopyUntilThisGameLoads) {
    SessionOptions o;
    o.contentDir = TENFOLD_SOURCE_DIR "/content";
    o.systemLanguage = "en_US.UTF-8";
    std::string error;
    auto session = GameSession::open(o, error);
    ASSERT_TRUE(session) << error;
    devtools::ScenarioRunner runner(*session);
    // Plays JSON lines, one step to a line, and returns the failure text; empty means that the
    // steps went through. The runner and session are shared, so each call continues where the last
    // one stopped.
    const auto run = [&](const std::string& lines) {
        std::istringstream in(lines);
        std::string failure;
        runner.runStream(in, failure);
        return failure;
    };
    const auto cloudLine = [&] {
        SceneObject* o = session->runtime().find("Canvas/Panels/Online/Cloud/Status");
        Label* l = o ? o->getComponent<Label>() : nullptr;
        return l ? l->text : std::string("(no label)");
    };
    // The half second after the press gives the answer time to reach the status label before it is
    // read.
    const std::string save = "{\"press\": \"Canvas/Panels/Online/Cloud/Save\"}\n{\"wait\": 0.5}\n";
    ASSERT_EQ(run("{\"wait\": 2}\n{\"press\": \"Canvas/Tabs/Settings\"}\n"
                  "{\"press\": \"Canvas/Panels/Settings/Online\"}\n"
                  "{\"type\": {\"path\": \"Canvas/Panels/Online/Account/Name\", \"text\": \"ann\"}}\n"
                  "{\"press\": \"Canvas/Panels/Online/Account/SignIn\"}\n{\"wait\": 0.5}\n" +
                  save),
              "");
    // A match at position 0 tests the beginning of the line, leaving the save number open.
    EXPECT_EQ(cloudLine().rfind("Saved: cloud save", 0), 0u) << cloudLine();

    ASSERT_EQ(run("{\"anotherDevice\": \"save\"}\n" + save), "");
    EXPECT_EQ(cloudLine(), "The other device's save stays: load it");
    // Trying again must not win: the other device's copy stays protected however often this game
    // saves without loading.
    ASSERT_EQ(run(save), "");
    EXPECT_EQ(cloudLine(), "The other device's save stays: load it");

    // Loading takes in the other device's copy, after which the same save steps go through.
    ASSERT_EQ(run("{\"press\": \"Canvas/Panels/Online/Cloud/Load\"}\n{\"wait\": 0.5}\n" + save), "");
    EXPECT_EQ(cloudLine().rfind("Saved: cloud save", 0), 0u) << cloudLine();

    // The step knows "save" but must report a failure for "load" instead of passing over it
    // silently.
    EXPECT_NE(run("{\"anotherDevice\": \"load\"}"), "");
}

}  // namespace
}  // namespace tenfold::testing
