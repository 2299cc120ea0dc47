/*
 * Tests the two clocks fed by /time.php and the date-time arithmetic under them. NetworkTime asks
 * again every three seconds and holds the last reply, which networkNow and networkToday read
 * through the runtime's registered clock, while ServerTime asks once and then counts on by itself.
 * A zero date-time stands for "no reply yet", so the helpers return no value for it. Most tests
 * script replies on the fake HTTP client and step frames by hand; those built with curlOptions go
 * through real sockets and wait for the outcome.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/NetworkClock.h"
#include "persistence/NetworkTime.h"
#include "persistence/ServerTime.h"
#include "persistence/ServiceSettings.h"
#include "platform/CurlHttpClient.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"
#include "support/FrameDriver.h"
#include "support/LoopbackServer.h"
#include "support/Misbehaviours.h"
#include "support/ServicesProcess.h"

namespace tenfold {
namespace {

using testsupport::LoopbackServer;
using testsupport::runFramesUntil;
using testsupport::ServicesProcess;
namespace misbehaviour = testsupport::misbehaviour;

constexpr const char* kNoReply = "--:--";

// The cast is unchecked, so this may be used only with a runtime made with default options; one
// made from curlOptions holds a CurlHttpClient instead.
FakeHttpClient& fakeHttp(Runtime& rt) {
    return static_cast<FakeHttpClient&>(rt.http());
}

int errorLines(const Runtime& rt) {
    int n = 0;
    // rfind with position 0 can match only at the start of the line, so the comparison is a prefix
    // test that adds 1 or 0.
    for (const auto& line : const_cast<Runtime&>(rt).log().lines()) n += line.rfind("Ошибка: ", 0) == 0;
    return n;
}

// A network clock object with its label, as the main scene wires it.
struct ClockObjects {
    explicit ClockObjects(Runtime& rt) {
        SceneObject& o = rt.createObject("NetworkTime");
        label = &o.addChild("Time").addComponent<Label>();
        label->text = kNoReply;
        // Adding the component already sends requests, before the label is connected on the next
        // line. This works because replies are delivered in a later frame.
        clock = &o.addComponent<NetworkTime>();
        clock->_getNetworkTime = label;
    }
    NetworkTime* clock;
    Label* label;
};

RuntimeOptions curlOptions(HttpLimits limits = {0.5, 0.5, 64 * 1024}) {
    RuntimeOptions o;
    o.http = std::make_unique<CurlHttpClient>(limits);
    return o;
}

TEST(NetworkTime, ClockIsSetFromTheRealTimeService) {
    ServicesProcess services({"--time", "2024-05-01-12-00-00"});
    ASSERT_TRUE(services.started());
    Runtime rt(curlOptions());
    // Must come before the clock is created, because the clock sends its first requests at
    // creation.
    useServiceSettings(rt, ServiceSettings::allOn("127.0.0.1", services.port()));
    ClockObjects objects(rt);
    EXPECT_FALSE(hasNetworkTime(rt));

    ASSERT_TRUE(runFramesUntil(rt, [&] { return objects.label->text != kNoReply; }));
    const DateTime served = DateTime::fromCivilOrZero(2024, 5, 1, 12);
    const DateTime got = objects.clock->networkDateTime;
    EXPECT_GE(got, served);
    // The margin allows for served time passing while the client connects and waits for the reply.
    EXPECT_LE(got, served + TimeSpan::seconds(10));
    EXPECT_EQ(objects.label->text, got.toStoredText());
    EXPECT_EQ(networkNow(rt), got);
    EXPECT_EQ(networkToday(rt), DateTime::fromCivilOrZero(2024, 5, 1));
    EXPECT_EQ(errorLines(rt), 0);
}

TEST(NetworkTime, PollsEveryThreeSecondsOfRealTimeAlsoAtTimeScaleZero) {
    Runtime rt;
    rt.setTimeScale(0);
    fakeHttp(rt).answer("/time.php", "2024-05-01-12-00-00");
    ClockObjects objects(rt);
    // One request at creation, and the first of the polling loop.
    EXPECT_EQ(fakeHttp(rt).requestCount("/time.php"), 2);
    rt.frame(1.0 / 60);
    EXPECT_EQ(objects.clock->networkDateTime, DateTime::fromCivilOrZero(2024, 5, 1, 12));
    EXPECT_EQ(objects.label->text, "2024-05-01 12:00:00");

    fakeHttp(rt).answer("/time.php", "2024-05-01-12-00-03");
    rt.runFor(2.9);
    // About 2.92 s have passed since creation, just short of the three-second interval; the next
    // 0.2 s cross it, and another 3 s bring the fourth request.
    EXPECT_EQ(fakeHttp(rt).requestCount("/time.php"), 2);
    // The clock holds the last reply; it does not run on between replies.
    EXPECT_EQ(objects.clock->networkDateTime, DateTime::fromCivilOrZero(2024, 5, 1, 12));
    rt.runFor(0.2);
    EXPECT_EQ(fakeHttp(rt).requestCount("/time.php"), 3);
    EXPECT_EQ(objects.label->text, "2024-05-01 12:00:03");
    rt.runFor(3.0);
    EXPECT_EQ(fakeHttp(rt).requestCount("/time.php"), 4);
    EXPECT_EQ(errorLines(rt), 0);
}

TEST(NetworkTime, PollingEndsAtTheFirstErrorAndKeepsTheLastMoment) {
    Runtime rt;
    fakeHttp(rt).answer("/time.php", "2024-05-01-12-00-00");
    ClockObjects objects(rt);
    rt.runFor(3.5);
    ASSERT_EQ(fakeHttp(rt).requestCount("/time.php"), 3);

    fakeHttp(rt).fail("/time.php", "Cannot connect to destination host");
    rt.runFor(3.0);
    // Long enough for ten more polls, so a count still at 4 shows that the loop has ended. The
    // third request went out at 3 s and the fourth, at 6 s, failed.
    rt.runFor(30.0);
    EXPECT_EQ(fakeHttp(rt).requestCount("/time.php"), 4);
    EXPECT_EQ(rt.log().lines(), std::vector<std::string>{"Ошибка: Cannot connect to destination host"});
    EXPECT_EQ(objects.clock->networkDateTime, DateTime::fromCivilOrZero(2024, 5, 1, 12));
    EXPECT_EQ(objects.label->text, "2024-05-01 12:00:00");
    EXPECT_EQ(rt.scheduler().routineCount(objects.clock), 0u);
}

TEST(NetworkTime, ABodyNotInTheExactFormGivesNoValueAndEndsThePolling) {
    // Each body misses the accepted form in its own way: separators, surrounding whitespace, an
    // extra field, impossible dates or hours, or characters that are not ASCII digits. Length
    // alone would not catch "+024-05-01-12-00-00", which has 19 characters like a good reply.
    const std::vector<std::string> bodies = {
        "",
        "2024/05/01 12:00:00",
        "2024-05-01 12:00:00",
        "2024-05-01-12-00-00\n",
        " 2024-05-01-12-00-00",
        "2024-05-01-12-00-00-000",
        "2024-13-01-12-00-00",
        "2023-02-29-12-00-00",
        "2024-05-01-24-00-00",
        "+024-05-01-12-00-00",
        "１２３４-05-01-12-00-00",
    };
    for (const auto& body : bodies) {
        SCOPED_TRACE(body);
        Runtime rt;
        fakeHttp(rt).answer("/time.php", body);
        ClockObjects objects(rt);
        rt.runFor(10.0);
        EXPECT_TRUE(objects.clock->networkDateTime.isZero());
        EXPECT_EQ(objects.label->text, kNoReply);
        EXPECT_FALSE(networkToday(rt));
        // Both requests made at creation are answered and each logs its error; polls due at 3, 6
        // and 9 s never go out.
        EXPECT_EQ(fakeHttp(rt).requestCount("/time.php"), 2);
        EXPECT_EQ(errorLines(rt), 2);
    }
}

TEST(NetworkTime, AMisbehavingServiceLeavesTheClockAtZeroAndFramesRunning) {
    struct Case {
        const char* name;
        LoopbackServer::Handler handler;  // empty: nothing listens
    };
    const std::vector<Case> cases = {
        {"wrong form", misbehaviour::replies("Wed, 01 May 2024 12:00:00 GMT")},
        {"body of several megabytes", misbehaviour::hugeBody(4 << 20, false)},
        {"stalled reply", misbehaviour::stallsBeforeReplying()},
        {"closes early", misbehaviour::closesMidBody()},
        {"refused connection", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the condition and ahead of the runtime, so the server keeps listening
        // until the runtime has been destroyed. It stays empty for the refused connection, which
        // uses the closed port.
        std::optional<LoopbackServer> server;
        int port = LoopbackServer::closedPort();
        if (c.handler) port = server.emplace(c.handler).port();
        Runtime rt(curlOptions());
        useServiceSettings(rt, ServiceSettings::allOn("127.0.0.1", port));
        ClockObjects objects(rt);
        // Both requests of the start end in an error line; the loop never waits for a frame.
        ASSERT_TRUE(runFramesUntil(rt, [&] { return errorLines(rt) == 2; }));
        rt.runFor(5.0);
        EXPECT_EQ(errorLines(rt), 2) << "no further request after the failure";
        EXPECT_TRUE(objects.clock->networkDateTime.isZero());
        EXPECT_EQ(objects.label->text, kNoReply);
        EXPECT_FALSE(hasNetworkTime(rt));
        EXPECT_EQ(rt.scheduler().routineCount(objects.clock), 0u);
    }
}

TEST(NetworkTime, OneRegisteredClockSurvivesSceneLoadsAndStartsTheQuestCheckOnce) {
    Runtime rt;
    fakeHttp(rt).answer("/time.php", "2024-05-01-12-00-00");
    ClockObjects first(rt);
    int questChecks = 0;
    first.clock->startQuestCheck = [&] { ++questChecks; };
    SceneObject& second = rt.createObject("NetworkTime2");
    // The returned reference is not kept, because the duplicate destroys its own object while
    // being added.
    second.addComponent<NetworkTime>();
    EXPECT_EQ(rt.find("NetworkTime2"), nullptr) << "the duplicate destroys its object";
    EXPECT_EQ(rt.instance<NetworkTime>(), first.clock);
    EXPECT_EQ(fakeHttp(rt).requestCount("/time.php"), 2) << "the duplicate asks nothing";

    rt.runFor(1.0);
    rt.loadScene(1);
    rt.runFor(3.0);
    EXPECT_EQ(rt.instance<NetworkTime>(), first.clock);
    EXPECT_EQ(first.clock->networkDateTime, DateTime::fromCivilOrZero(2024, 5, 1, 12));
    // Two requests at creation and one at 3 s; a clock restarted by the scene load would have sent
    // more.
    EXPECT_EQ(fakeHttp(rt).requestCount("/time.php"), 3) << "polling goes on across the load";
    EXPECT_EQ(questChecks, 1);
}

TEST(NetworkClock, TodayIsUnknownUntilTheClockHasAReply) {
    Runtime rt;
    EXPECT_FALSE(networkToday(rt)) << "no clock at all";
    fakeHttp(rt).answer("/time.php", "2024-05-01-23-59-58");
    ClockObjects objects(rt);
    // The clock object exists here but still holds the zero date-time, which must not be passed on
    // as a real moment.
    EXPECT_FALSE(networkNow(rt)) << "no reply yet";
    EXPECT_FALSE(hasNetworkTime(rt));
    rt.frame(1.0 / 60);
    EXPECT_EQ(networkNow(rt), DateTime::fromCivilOrZero(2024, 5, 1, 23, 59, 58));
    EXPECT_EQ(networkToday(rt), DateTime::fromCivilOrZero(2024, 5, 1));
}

TEST(NetworkClock, ArithmeticOnTheZeroDateTimeSaturatesInsteadOfWrapping) {
    const DateTime zero;
    const DateTime day = DateTime::fromCivilOrZero(2024, 5, 1);
    const TimeSpan huge = TimeSpan::fromMicros(std::numeric_limits<std::int64_t>::max());
    // The minimum has no positive counterpart in 64 bits, so subtracting this span cannot be done
    // by negating it and adding.
    const TimeSpan hugeBack = TimeSpan::fromMicros(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(zero - TimeSpan::seconds(86400), zero);
    EXPECT_EQ(zero + hugeBack, zero);
    EXPECT_EQ(day - huge, zero);
    EXPECT_EQ(day + huge, DateTime::fromMicros(DateTime::kMaxMicros));
    EXPECT_EQ(zero - hugeBack, DateTime::fromMicros(DateTime::kMaxMicros));
    // Such a double is far outside the 64-bit range, so the limit has to apply already when the
    // span is made from seconds.
    EXPECT_EQ((zero - TimeSpan::fromSeconds(-1e300)).micros(), DateTime::kMaxMicros);
    // A span from the zero date-time to a real day is large but exact.
    const TimeSpan sinceZero = zero - day;
    // 2024-05-01 is 739006 days after 0001-01-01, about 6.4e16 microseconds, which fits easily in
    // 64 bits.
    EXPECT_LT(sinceZero.days(), -739000);
    EXPECT_EQ(zero + (day - zero), day);
    EXPECT_EQ((zero - TimeSpan::seconds(1)).date(), zero);
}

TEST(ServerTime, LabelRunsOnFromTheReplyOneSecondPerCall) {
    Runtime rt;
    fakeHttp(rt).answer("/time.php", "2024-05-01-23-59-58");
    SceneObject& o = rt.createObject("ServerTime");
    Label& label = o.addComponent<Label>();
    ServerTime& clock = o.addComponent<ServerTime>();
    // The clock finds the label on its own object, so nothing has to be connected by hand.
    EXPECT_EQ(clock.timeText, &label);

    rt.frame(0.01);  // started: the request goes out, the first call runs at once
    EXPECT_EQ(label.text, "00:00:01");
    rt.frame(0.01);  // the reply arrives
    EXPECT_EQ(clock.networkDateTime, DateTime::fromCivilOrZero(2024, 5, 1, 23, 59, 58));
    // A reply changes only the stored moment; the label waits for the next once-a-second call,
    // which adds a second first and so shows 23:59:59, not 23:59:58.
    EXPECT_EQ(label.text, "00:00:01");
    rt.runFor(0.99, 100);
    EXPECT_EQ(label.text, "23:59:59");
    rt.runFor(1.0, 100);
    EXPECT_EQ(label.text, "00:00:00");
    // The stored moment itself moves on and carries into the next day, unlike NetworkTime's, which
    // stands still between replies.
    EXPECT_EQ(clock.networkDateTime, DateTime::fromCivilOrZero(2024, 5, 2));
    EXPECT_EQ(fakeHttp(rt).requestCount("/time.php"), 1);
}

TEST(ServerTime, WithoutAReplyTheLabelCountsUpFromOneSecond) {
    Runtime rt;
    fakeHttp(rt).fail("/time.php", "Cannot connect to destination host");
    SceneObject& o = rt.createObject("ServerTime");
    Label& label = o.addComponent<Label>();
    o.addComponent<ServerTime>();
    rt.frame(0.01);
    rt.runFor(61.0, 10);
    // The first call in the opening frame shows 1 s and the following 61 s add 61 more: 62 s is
    // 00:01:02. The failed request does not stop the counting.
    EXPECT_EQ(label.text, "00:01:02");
    EXPECT_EQ(rt.log().lines(), std::vector<std::string>{"Ошибка: Cannot connect to destination host"});
}

}  // namespace
}  // namespace tenfold
