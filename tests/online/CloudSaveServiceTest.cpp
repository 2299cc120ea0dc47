/*
 * Runs online clients against a services process and checks sign-in, saved games, scores and
 * achievements from both ends. Calls answer through callbacks or the panel's label, so each test
 * starts a call, runs frames until the answer arrives and then compares. An account is reached by
 * a name together with its key, which several tests carry from one client to the next to act as
 * the same player. Other tests send raw HTTP requests, use a port without a listener, or start the
 * binary with bad arguments.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "online/OnlineWorld.h"
#include "platform/Base64.h"

namespace tenfold::testing {
namespace {

// The label can be compared whole because a fresh record has count 0 and a default date; later
// labels are matched by their beginning only.
const std::string kNewRecord = "Loaded save! : 0 from " + DateTime{}.toStoredText();

TEST_F(OnlineServiceTest, TwoSavesAndALoadThroughTheServiceShowTheSecondCount) {
    std::string key;
    {
        OnlineClient game(services->port());
        // A new account's slot holds nothing yet: a fresh record.
        EXPECT_EQ(game.signIn("ann"), kNewRecord);
        // rfind with position 0 is a starts-with test, so whatever follows "at " is left
        // unchecked.
        EXPECT_EQ(game.save().rfind("Saving.. : 1 at ", 0), 0u) << game.label->text;
        EXPECT_EQ(game.save().rfind("Saving.. : 2 at ", 0), 0u) << game.label->text;
        // Emptied so that the 2 below can come only from the slot, not from what the two saves
        // left in memory.
        game.cloud->state = SaveState{};
        EXPECT_EQ(game.load().rfind("Loaded save! : 2 from ", 0), 0u) << game.label->text;
        key = game.services().accountKey();
        EXPECT_FALSE(key.empty());
    }
    // Another start of the game signs in with the kept key and finds the same record.
    OnlineClient again(services->port());
    // The name and the key must both be in place before Login; with the name alone the service
    // refuses an existing account.
    again.services().setLocalPlayerName("ann");
    again.services().setAccountKey(key);
    again.panel->Login();
    again.settle("Login..");
    EXPECT_EQ(
        again.settle("Successful login! Attempting to load save file").rfind("Loaded save! : 2 from ", 0), 0u)
        << again.label->text;
}

TEST_F(OnlineServiceTest, APlayerReachesOnlyTheirOwnSlotAndAStrangeTokenNothing) {
    {
        // The block ends ann's client first, so what refuses the next one is the account kept by
        // the service.
        OnlineClient ann(services->port());
        ann.signIn("ann");
        ann.save();
    }
    // Without ann's key the name is refused.
    OnlineClient other(services->port());
    other.services().setLocalPlayerName("ann");
    other.panel->Login();
    EXPECT_EQ(other.settle("Login.."), "Failed to log in");
    EXPECT_FALSE(other.services().isAuthenticated());

    // Bob's slot of the same name is his own, and new.
    OnlineClient bob(services->port());
    EXPECT_EQ(bob.signIn("bob"), kNewRecord);

    // A token the service never gave is refused on every call.
    CurlHttpClient http(HttpLimits{1.0, 2.0, 64 * 1024});
    for (const char* call :
         {"slots/read", "slots/open", "slots/commit", "scores/list", "achievements/list"}) {
        HttpCall c;
        c.url = services->url(std::string("/games/") + call);
        c.headers = {"Authorization: Bearer 0000", "Content-Type: application/json"};
        // One body carries the fields of several calls, so the same request can be sent to all
        // five.
        c.body = R"({"name":"tenfold-record","description":"x","data":"","leaderboard":"b","rows":3})";
        auto request = http.send(c);
        // bob's runtime only supplies the frames here; this client is separate from his and moves
        // on only when polled.
        testsupport::runFramesUntil(bob.rt, [&] {
            http.poll();
            return request->done();
        });
        EXPECT_EQ(request->response().status, 401) << call;
    }
}

TEST_F(OnlineServiceTest, ASlotHoldingForeignBytesReadsAsAFailure) {
    OnlineClient game(services->port());
    game.signIn("cid");
    game.save();
    const SaveState held = game.cloud->state;
    // Another program writes its own bytes into the slot.
    bool written = false;
    // The commit sits inside the open's callback because it needs the metadata the open hands
    // back; a slot that was not opened is refused.
    game.services().openSavedGame(
        "tenfold-record", SavedGameSource::ReadCacheOrNetwork, SavedGameConflict::UseLongestPlaytime,
        [&](SavedGameStatus, SavedGameMetadata meta) {
            // The length is explicit because the text starts with a zero byte and would otherwise
            // be empty: 3 control bytes, 13 characters and the literal's closing zero make 17.
            game.services().commitSavedGame(
                meta, "x", std::string("\0\x01\x02 not a record", 17),
                [&](SavedGameStatus s, SavedGameMetadata) { written = s == SavedGameStatus::Success; });
        });
    testsupport::runFramesUntil(game.rt, [&] { return written; });
    ASSERT_TRUE(written);
    EXPECT_EQ(game.load(), "InternalError");
    // A failed load must leave the state in memory as it was before the call.
    EXPECT_EQ(game.cloud->state, held);
}

TEST(OnlineServiceDown, EveryCallFailsWithoutBlockingAFrame) {
    OnlineClient game(0);  // nothing listens
    game.services().setLocalPlayerName("dee");
    game.panel->Login();
    EXPECT_EQ(game.settle("Login.."), "Failed to log in");
    game.panel->Save();
    EXPECT_EQ(game.label->text, "NotAuthenticated");

    // Both start as true, so a false at the end proves that the callback ran and reported a
    // failure.
    bool posted = true, pinged = true;
    game.play->PostToLeaderboard(5, "best-level", "", [&](bool ok) { posted = ok; });
    game.play->PingAchievement("achievement0", 1, [&](bool ok) { pinged = ok; });
    // A slot that was never opened, or data over the cap, is refused without asking.
    std::vector<SavedGameStatus> commits;
    const auto note = [&](SavedGameStatus st, SavedGameMetadata) { commits.push_back(st); };
    game.services().commitSavedGame(SavedGameMetadata{"tenfold-record", "", false}, "", "x", note);
    // One byte over the cap, with the metadata marked as opened, so the size is the only reason to
    // refuse.
    game.services().commitSavedGame(SavedGameMetadata{"tenfold-record", "", true}, "",
                                    std::string(ServiceGameServices::kMaxSlotBytes + 1, 'x'), note);
    // pendingCount belongs to the concrete class; at zero no request is outstanding and the
    // results can be compared.
    auto* real = dynamic_cast<ServiceGameServices*>(&game.services());
    ASSERT_TRUE(real);
    testsupport::runFramesUntil(game.rt, [&] { return real->pendingCount() == 0; });
    EXPECT_FALSE(posted);
    EXPECT_FALSE(pinged);
    EXPECT_EQ(commits,
              (std::vector<SavedGameStatus>{SavedGameStatus::BadInputError, SavedGameStatus::BadInputError}));
}

TEST_F(OnlineServiceTest, AchievementsAndScoresAreKeptPerPlayer) {
    OnlineClient ann(services->port());
    ann.signIn("ann");
    OnlineClient bob(services->port());
    bob.signIn("bob");
    // Each success adds 1 and a failure adds 0, so 4 means that all four calls succeeded.
    int done = 0;
    ann.play->PingAchievement("achievement0", 2, [&](bool ok) { done += ok; });
    ann.play->PingAchievement("achievement0", 3, [&](bool ok) { done += ok; });
    ann.play->PostToLeaderboard(120, "best-level", "ann's", [&](bool ok) { done += ok; });
    bob.play->PostToLeaderboard(300, "best-level", "", [&](bool ok) { done += ok; });
    // The helper runs only ann's frames; bob's are stepped inside the condition, or his post would
    // not finish.
    testsupport::runFramesUntil(ann.rt, [&] {
        bob.rt.frame(1.0 / 60);
        return done == 4;
    });
    ASSERT_EQ(done, 4);

    std::vector<AchievementProgress> progress;
    std::vector<LeaderboardScore> scores;
    bool loaded = false;
    ann.services().loadAchievements([&](bool ok, std::vector<AchievementProgress> p) {
        progress = std::move(p);
        // ok is captured by value because the outer callback has returned by the time the scores
        // arrive. loaded is set last, once both lists are filled.
        ann.play->GetLeaderboardData("best-level", [&, ok](std::vector<LeaderboardScore> s) {
            scores = std::move(s);
            loaded = ok;
        });
    });
    testsupport::runFramesUntil(ann.rt, [&] { return loaded; });
    ASSERT_TRUE(loaded);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].id, "achievement0");
    // Steps add up across pings of one achievement: 2 + 3 = 5, in a single entry.
    EXPECT_EQ(progress[0].steps, 5);
    ASSERT_EQ(scores.size(), 2u);
    // The higher score ranks first, 300 before 120, and both players appear in one list.
    EXPECT_EQ(scores[0].player, "bob");
    EXPECT_EQ(scores[0].rank, 1);
    EXPECT_EQ(scores[1].player, "ann");
    EXPECT_EQ(scores[1].score, 120);
    EXPECT_EQ(scores[1].tag, "ann's");
}

TEST_F(OnlineServiceTest, RequestsOutsideTheirBoundsAreRefused) {
    Runtime rt;
    CurlHttpClient http(HttpLimits{1.0, 2.0, 64 * 1024});
    // Sends no Authorization header, which is why the well-formed "slots/read" case below ends in
    // 401.
    const auto post = [&](const std::string& call, std::string body) {
        HttpCall c;
        c.url = services->url("/games/" + call);
        c.body = std::move(body);
        auto request = http.send(c);
        testsupport::runFramesUntil(rt, [&] {
            http.poll();
            return request->done();
        });
        return request->response().status;
    };
    struct Case {
        const char* call;
        std::string body;
        long status;
    };
    // Malformed JSON, a wrong type and a bad name give 400, while 70 KB of spaces is refused for
    // its size with 413. The message prints 40 characters at most to keep that body out of the
    // log.
    for (const Case& c :
         {Case{"signin", "[1]", 400}, Case{"signin", "{", 400}, Case{"signin", R"({"name":""})", 400},
          Case{"signin", R"({"name":"a b"})", 400}, Case{"signin", R"({"name":7})", 400},
          Case{"signin", "{\"name\":\"" + std::string(41, 'a') + "\"}", 400},
          Case{"signin", std::string(70 * 1024, ' '), 413}, Case{"slots/read", "{}", 401}})
        EXPECT_EQ(post(c.call, c.body), c.status) << c.call << " " << c.body.substr(0, 40);
}

TEST(TenfoldServicesData, AStoreThatCannotBeOpenedStopsTheStart) {
    // A missing or empty data folder is a usage error with code 2; a folder that cannot be created
    // under /proc gives 1.
    for (const auto& [args, code] :
         {std::pair{std::string("--data"), 2}, std::pair{std::string("--data ''"), 2},
          std::pair{std::string("--port 0 --data /proc/no-such-folder"), 1}}) {
        const std::string command =
            testsupport::ServicesProcess::binaryPath() + " " + args + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // The exit code can be read from the wait status only if the process ended normally.
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), code) << args;
    }
}

}  // namespace
}  // namespace tenfold::testing

namespace tenfold::testing {
namespace {

// Two devices of one player: the one whose copy is older than the slot's (the other saved since it
// last loaded) does not overwrite it; with the game's strategy the other device's save stays and
// the game knows it, until this device loads that save.
TEST_F(OnlineServiceTest, ASaveFromADeviceBehindTheSlotKeepsTheOtherDevicesCopy) {
    OnlineClient desktop(services->port());
    desktop.signIn("ann");
    OnlineClient web(services->port());
    web.services().setLocalPlayerName("ann");
    // The shared key makes both clients one account, and web loads the slot while it is still new.
    web.services().setAccountKey(desktop.services().accountKey());
    web.panel->Login();
    web.settle("Login..");
    ASSERT_EQ(web.settle("Successful login! Attempting to load save file"), kNewRecord);

    EXPECT_EQ(desktop.save().rfind("Saving.. : 1 at ", 0), 0u) << desktop.label->text;
    EXPECT_FALSE(desktop.cloud->otherDeviceKept);
    desktop.save();
    web.save();  // web's copy came from before both of the desktop's saves
    EXPECT_TRUE(web.cloud->otherDeviceKept);
    // The slot still holds the desktop's second save; the web page picks it up by loading.
    web.cloud->state = SaveState{};
    EXPECT_EQ(web.load().rfind("Loaded save! : 2 from ", 0), 0u) << web.label->text;
    // The load brought web up to the slot's copy, so this save is accepted and leaves the desktop
    // as the device behind.
    web.save();
    EXPECT_FALSE(web.cloud->otherDeviceKept);
    desktop.save();
    EXPECT_TRUE(desktop.cloud->otherDeviceKept);
}

}  // namespace
}  // namespace tenfold::testing
