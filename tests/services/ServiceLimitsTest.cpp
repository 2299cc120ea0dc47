// The service as an attacker meets it: bodies and heads past their limits are refused before
// they are held, slow senders are cut off without holding anyone else up, one address cannot take
// every connection, a kept-alive connection answers at once, and SIGTERM stops it within a second
// whatever its clients are doing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/HttpProbe.h"
#include "support/ServicesProcess.h"

namespace tenfold {
namespace {

using testsupport::HttpProbe;
using testsupport::ServicesProcess;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

TEST(ServiceLimits, HeadsAndBodiesPastTheirLimitsAreRefusedAndTheConnectionClosed) {
    ServicesProcess services({"--timeout", "1"});
    ASSERT_TRUE(services.started());
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    std::string manyHeaders = "GET /time.php HTTP/1.1\r\n";
    for (int i = 0; i < 100; ++i) manyHeaders += "a: b\r\n";
    const std::vector<Case> cases{
        {"a body of 256 MB announced", "POST /time.php HTTP/1.1\r\nContent-Length: 268435456\r\n\r\n", 413},
        {"a body of 100 KB on a POST", "POST /games/signin HTTP/1.1\r\nContent-Length: 102400\r\n\r\n", 413},
        {"a body in chunks", "POST /time.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 411},
        {"a hundred headers", manyHeaders + "\r\n", 431},
        {"a head of 20 KB", "GET /time.php HTTP/1.1\r\nX: " + std::string(20000, 'y') + "\r\n\r\n", 431},
        {"a line that is not a request", "hello there\r\n\r\n", 400},
        {"another protocol", "GET /time.php SPDY/3\r\n\r\n", 400},
        {"a length that is not a number", "GET /time.php HTTP/1.1\r\nContent-Length: 12abc\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpProbe probe(services.port());
        ASSERT_TRUE(probe.connected());
        probe.send(c.request);
        const auto r = probe.read();
        EXPECT_EQ(r.status, c.status) << r.head;
        EXPECT_TRUE(probe.closedWithin(2));
    }
    // It still answers everyone else.
    HttpProbe fine(services.port());
    fine.send(HttpProbe::get("/version.php"));
    EXPECT_EQ(fine.read().body, "1");
}

TEST(ServiceLimits, AnswersInOrderAndOnlyWhatItServes) {
    ServicesProcess services({"--version-number", "4"});
    ASSERT_TRUE(services.started());
    HttpProbe probe(services.port());
    // Three requests in one write, answered in order on the same connection.
    probe.send(HttpProbe::get("/nothing.php") + HttpProbe::get("/version.php?x=1") +
               "POST /version.php HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc");
    EXPECT_EQ(probe.read().status, 404);
    const auto version = probe.read();
    EXPECT_EQ(version.status, 200);
    EXPECT_EQ(version.body, "4");
    const auto post = probe.read();
    EXPECT_EQ(post.status, 405);
    EXPECT_NE(post.head.find("Allow: GET, HEAD"), std::string::npos);
    // An HTTP/1.0 request is answered and closed; a HEAD gets no body.
    probe.send("HEAD /version.php HTTP/1.1\r\n\r\n");
    const auto head = probe.read(5, true);
    EXPECT_EQ(head.status, 200);
    EXPECT_NE(head.head.find("Content-Length: 1"), std::string::npos);  // the size of the GET's body
    probe.send(HttpProbe::get("/version.php"));
    EXPECT_EQ(probe.read().body, "4");  // and nothing of a body came before the next reply
    HttpProbe old(services.port());
    old.send("GET /version.php HTTP/1.0\r\n\r\n");
    EXPECT_EQ(old.read().body, "4");
    EXPECT_TRUE(old.closedWithin(2));
}

TEST(ServiceLimits, SlowSendersAreCutOffAndHoldNobodyUp) {
    ServicesProcess services({"--timeout", "1"});
    ASSERT_TRUE(services.started());
    // Twenty senders trickling a request one byte at a time, each from the start.
    std::vector<std::unique_ptr<HttpProbe>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<HttpProbe>(services.port()));
        slow.back()->send("G");
    }
    const auto start = Clock::now();
    for (int round = 0; round < 4; ++round) {
        for (auto& s : slow) s->send("E");
        HttpProbe quick(services.port());
        quick.send(HttpProbe::get("/time.php"));
        const auto r = quick.read(1);
        EXPECT_EQ(r.status, 200) << "round " << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // The head of each had a second to arrive: they are gone (after a 408 to whom still reads).
    for (auto& s : slow) EXPECT_TRUE(s->closedWithin(2));
    EXPECT_LT(secondsSince(start), 4.0);
    // An idle kept-alive connection goes too, after the same time.
    HttpProbe idle(services.port());
    idle.send(HttpProbe::get("/version.php"));
    EXPECT_EQ(idle.read().status, 200);
    EXPECT_TRUE(idle.closedWithin(3));
}

TEST(ServiceLimits, OneAddressCannotTakeEveryConnection) {
    ServicesProcess services;
    ASSERT_TRUE(services.started());
    std::vector<std::unique_ptr<HttpProbe>> held;
    for (int i = 0; i < 32; ++i) held.push_back(std::make_unique<HttpProbe>(services.port()));
    // The 33rd from the same address is told to come back later and closed.
    HttpProbe extra(services.port());
    const auto refused = extra.read(2);
    EXPECT_EQ(refused.status, 503);
    EXPECT_TRUE(extra.closedWithin(2));
    // Those it holds are served as ever; one let go makes room again.
    held[5]->send(HttpProbe::get("/version.php"));
    EXPECT_EQ(held[5]->read().status, 200);
    held.pop_back();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    HttpProbe again(services.port());
    again.send(HttpProbe::get("/version.php"));
    EXPECT_EQ(again.read().status, 200);
}

TEST(ServiceLimits, StopsWithinASecondOfSigtermWhateverItsClientsDo) {
    ServicesProcess services;  // the default five seconds for a head to arrive
    ASSERT_TRUE(services.started());
    HttpProbe slow(services.port());
    slow.send("GET /time.php HTTP/1.1\r\nX-Slow: ");
    HttpProbe kept(services.port());
    kept.send(HttpProbe::get("/version.php"));
    ASSERT_EQ(kept.read().status, 200);
    HttpProbe unread(services.port());
    for (int i = 0; i < 200; ++i) unread.send(HttpProbe::get("/time.php"));  // replies it never reads
    const auto start = Clock::now();
    const int status = services.stop();
    const double took = secondsSince(start);
    std::printf(
        "service stopped %.1f ms after SIGTERM with a slow sender, a kept-alive and an unread client\n",
        took * 1000);
    EXPECT_LT(took, 1.0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(slow.closedWithin(1));
}

}  // namespace
}  // namespace tenfold
