// The game's own panel against the real service, as a player who has played long before signing in
// meets it: sign-in, the leaderboard of the best level, the achievements and the cloud save all work
// under the service's limits.
#include <gtest/gtest.h>

#include "core/FightCounters.h"
#include "online/OnlineSettings.h"
#include "persistence/ServiceSettings.h"
#include "platform/widgets/Widgets.h"
#include "scenes/GameSession.h"
#include "support/FrameDriver.h"
#include "support/ServicesProcess.h"

namespace tenfold::testing {
namespace {

TEST(GameServicesPanelOnTheService, APlayerSignsInSeesTheirRankAndSavesToTheCloud) {
    testsupport::ServicesProcess services;
    ASSERT_TRUE(services.started());
    SessionOptions o;
    o.contentDir = TENFOLD_SOURCE_DIR "/content";
    // The port comes from the running process, so the check that it started has to stay ahead of
    // this line.
    o.services = ServiceSettings::allOn("127.0.0.1", services.port());
    std::string error;
    auto session = GameSession::open(o, error);
    ASSERT_TRUE(session) << error;
    Runtime& rt = session->runtime();
    rt.runFor(2.0);
    // Set after two seconds of start-up and before any sign-in, so the level counts as progress
    // made while signed out. The leaderboard row further down must show this same 240.
    rt.statics<FightCounters>().lvlMax = 240;

    const std::string p = "Canvas/Panels/Online";
    const auto press = [&](const std::string& path) {
        SceneObject* o = rt.find(path);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        const bool pressed = b && b->press();
        rt.frame(1.0 / 60);
        return pressed;
    };
    const auto text = [&](const std::string& path) {
        SceneObject* o = rt.find(path);
        Label* l = o ? o->getComponent<Label>() : nullptr;
        return l ? l->text : "(no label at " + path + ")";
    };
    // Runs frames until the label shows something other than the pending text, then returns what
    // it shows. A missing label also differs from the pending text, so the wait ends at once and
    // the failed comparison names the path.
    const auto settle = [&](const std::string& path, const std::string& pending) {
        testsupport::runFramesUntil(rt, [&] { return text(path) != pending; });
        return text(path);
    };
    ASSERT_TRUE(press("Canvas/Tabs/Settings"));
    ASSERT_TRUE(press("Canvas/Panels/Settings/Online"));
    ASSERT_TRUE(rt.find(p + "/Account/Name")->getComponent<InputField>()->submit("ann"));
    ASSERT_TRUE(press(p + "/Account/SignIn"));
    // The answer comes over a real connection after an unknown number of frames, so the test waits
    // for the state itself before reading the label.
    testsupport::runFramesUntil(rt, [&] { return gameServices(rt).isAuthenticated(); });
    EXPECT_EQ(text(p + "/Account/Player"), "Signed in as ann");

    ASSERT_TRUE(press(p + "/Lists/Leaderboard"));
    EXPECT_EQ(settle(p + "/Lists/Title", "Loading…"), "Best level");
    // Read after the title has left "Loading…", since the rows belong to the same answer.
    EXPECT_EQ(text(p + "/Lists/Row1"), "1. ann — 240");
    ASSERT_TRUE(press(p + "/Lists/Achievements"));
    EXPECT_EQ(settle(p + "/Lists/Title", "Loading…"), "No achievements yet");

    ASSERT_TRUE(press(p + "/Cloud/Save"));
    EXPECT_EQ(settle(p + "/Cloud/Status", "Saving…"), "Saved: cloud save 1");
    ASSERT_TRUE(press(p + "/Cloud/Load"));
    // The load must report the number that the save just before it was given, here 1.
    EXPECT_EQ(settle(p + "/Cloud/Status", "Loading…"), "Loaded: cloud save 1");
}

}  // namespace
}  // namespace tenfold::testing
