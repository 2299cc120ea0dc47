/*
 * Checks the version check and the network watch on runtimes whose frames the tests drive, and the
 * system probe on its own. A version check goes over a real socket on the loopback address, so its
 * run waits for a log line instead of counting frames, then hands back the log and the window's
 * state. The watch reads a reachability the test switches by hand, which makes the moment of a
 * loss exact. The system probe's one-second memory is tested with a clock and an answer held in
 * local variables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/ServiceSettings.h"
#include "platform/CurlHttpClient.h"
#include "platform/Runtime.h"
#include "platform/SystemReachability.h"
#include "support/FrameDriver.h"
#include "support/LoopbackServer.h"
#include "support/ServicesProcess.h"
#include "ui/GameUpdateChecker.h"
#include "ui/InternetConnection.h"

namespace tenfold {
namespace {

using testsupport::LoopbackServer;
using testsupport::runFramesUntil;
using testsupport::ServicesProcess;

// Holds what a finished check left behind, as plain values that outlive the runtime of
// checkUpdate.
struct UpdateCheckRun {
    std::vector<std::string> log;
    bool windowShown = false;
};

// Runs the version check of a build with `version` against a service on `port` until it logs.
UpdateCheckRun checkUpdate(int version, int port) {
    RuntimeOptions options;
    options.http = std::make_unique<CurlHttpClient>(HttpLimits{0.5, 2.0, 64 * 1024});
    // The options own the HTTP client through a unique_ptr, so they have to be moved in.
    Runtime rt(std::move(options));
    useServiceSettings(rt, ServiceSettings::allOn("127.0.0.1", port));
    SceneObject& window = rt.createObject("UpdateWindow", nullptr, false);
    auto& checker = rt.createObject("UpdateChecker").addComponent<GameUpdateChecker>();
    checker.updateWindow = &window;
    checker.version = version;
    runFramesUntil(rt, [&] { return !rt.log().lines().empty(); });
    // One more simulated second after the first line lets a second line or a late window show
    // itself; the callers compare the whole log, so an extra line fails them.
    rt.runFor(1.0);
    return {rt.log().lines(), window.activeSelf()};
}

TEST(GameUpdateChecker, ShowsTheWindowOnlyForANewerPublishedVersion) {
    // One service answers for the three builds, while each build gets a fresh runtime with an
    // empty log and a closed window.
    ServicesProcess services({"--version-number", "5"});
    ASSERT_TRUE(services.started());
    struct Case {
        int version;
        bool shown;
    };
    // With 5 published, 4 is behind and opens the window, while the equal 5 and the newer 6 leave
    // it closed. The log names the published number, so it reads the same in the three cases.
    for (const Case c : {Case{4, true}, Case{5, false}, Case{6, false}}) {
        const auto run = checkUpdate(c.version, services.port());
        EXPECT_EQ(run.log, std::vector<std::string>{"version: 5"}) << c.version;
        EXPECT_EQ(run.windowShown, c.shown) << c.version;
    }
}

TEST(GameUpdateChecker, AnErrorOrAnUnreadableReplyIsOnlyLogged) {
    // Nothing listens on this port, so the check ends in a transport error before there is a body
    // to parse.
    const auto refused = checkUpdate(1, LoopbackServer::closedPort());
    ASSERT_EQ(refused.log.size(), 1u);
    // rfind from position 0 can match at the start alone, so this tests the prefix and leaves the
    // transport's own wording open.
    EXPECT_EQ(refused.log[0].rfind("Ошибка: ", 0), 0u) << refused.log[0];
    EXPECT_FALSE(refused.windowShown);

    // Here the transport succeeds and the body is what fails, so the full message can be compared.
    LoopbackServer garbled([](testsupport::LoopbackConnection& c) {
        c.readRequest();
        c.send(LoopbackServer::reply("v2"));
    });
    const auto notANumber = checkUpdate(1, garbled.port());
    EXPECT_EQ(notANumber.log, std::vector<std::string>{"Ошибка: the version reply is not a whole number"});
    EXPECT_FALSE(notANumber.windowShown);
}

TEST(GameUpdateChecker, TheWholeBodyMustBeADecimal32BitInteger) {
    struct Case {
        const char* body;
        std::optional<std::int32_t> value;
    };
    // The rows pin the edges: the two 32-bit limits pass and one step beyond either is refused,
    // one sign and leading zeros are allowed, and whitespace may surround the number but not split
    // it.
    const std::vector<Case> cases = {
        {"7", 7},
        {"0", 0},
        {"007", 7},
        {"+12", 12},
        {"-3", -3},
        {"42\n", 42},
        {"\r\n 42 \t\r\n", 42},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" \n", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"4 2", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"12abc", std::nullopt},
        {"\xd9\xa3", std::nullopt},  // an Arabic-Indic digit
    };
    // Comparing optionals keeps a refused body apart from a parsed 0, which a plain integer result
    // would blur.
    for (const auto& c : cases) EXPECT_EQ(GameUpdateChecker::parseVersionNumber(c.body), c.value) << c.body;
}

// The runtime owns the window and the watch; the two pointers are borrowed and valid as long as
// the fixture.
struct WatchFixture {
    WatchFixture() {
        window = &rt.createObject("NoInternet", nullptr, false);
        watch = &rt.createObject("InternetConnection").addComponent<InternetConnection>();
        watch->noInternetWindow = window;
    }
    // The cast relies on a default-built Runtime carrying a ManualReachability; giving rt another
    // reachability would make it undefined.
    ManualReachability& reachability() { return static_cast<ManualReachability&>(rt.reachability()); }
    Runtime rt;
    SceneObject* window;
    InternetConnection* watch;
};

TEST(InternetConnection, ALossShowsTheWindowWithinASecondAlsoAtTimeScaleZero) {
    WatchFixture f;
    // A scale of zero stops scaled time, so a watch that waited in scaled seconds would not see
    // the loss below.
    f.rt.setTimeScale(0);
    f.rt.runFor(30.0);
    EXPECT_FALSE(f.window->activeSelf());
    f.reachability().set(false);
    // Slightly more than one second, so a look that comes once a second falls inside whatever its
    // phase.
    f.rt.runFor(1.05);
    EXPECT_TRUE(f.window->activeSelf());
    EXPECT_EQ(f.rt.scheduler().routineCount(f.watch), 0u) << "the watch ends at the first loss";

    // It never hides the window again, even when the network comes back.
    f.reachability().set(true);
    f.rt.runFor(5.0);
    EXPECT_TRUE(f.window->activeSelf());
}

TEST(InternetConnection, NoNetworkAtStartShowsTheWindowInTheFirstFrame) {
    WatchFixture f;
    f.reachability().set(false);
    // A single frame is enough: the first look comes before the first one-second wait.
    f.rt.frame(1.0 / 60);
    EXPECT_TRUE(f.window->activeSelf());
}

TEST(SystemReachability, LooksAtTheInterfacesAtMostOncePerSecond) {
    double now = 100.0;
    int probes = 0;
    bool up = true;
    // Both lambdas capture by reference, so changing up or now below changes what the next call
    // sees.
    SystemReachability r(
        [&] {
            ++probes;
            return up;
        },
        [&] { return now; });
    EXPECT_TRUE(r.reachable());
    up = false;
    now += 0.5;
    EXPECT_TRUE(r.reachable()) << "the last answer stands within the second";
    EXPECT_EQ(probes, 1);
    // The clock reaches 101.0, exactly one second after the look at 100.0, and that already counts
    // as old: the limit is inclusive.
    now += 0.5;
    EXPECT_FALSE(r.reachable());
    EXPECT_EQ(probes, 2);
    now -= 10;  // a clock that went back looks again rather than waiting
    up = true;
    EXPECT_TRUE(r.reachable());
    EXPECT_EQ(probes, 3);
}

TEST(SystemReachability, TheSystemProbeAnswersWithoutFailing) {
    // The answer depends on the machine; it must come, and a runtime must take the real signal.
    RuntimeOptions options;
    options.reachability = std::make_unique<SystemReachability>();
    Runtime rt(std::move(options));
    // No fixed answer is expected; the runtime's signal and the direct probe just have to agree on
    // the same machine.
    EXPECT_EQ(rt.reachability().reachable(), SystemReachability::hasRoutableInterface());
}

}  // namespace
}  // namespace tenfold
