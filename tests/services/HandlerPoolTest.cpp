// The service's server answers several requests at once: a request whose handler waits (on the
// store, say) holds up no other connection, pipelined requests of one connection are answered in
// order, one at a time, and a connection whose request is with a handler is not timed out as idle.
#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "services/HttpServer.h"
#include "support/HttpProbe.h"

namespace tenfold {
namespace {

using services::HttpRequest;
using services::HttpResponse;
using services::HttpServer;
using services::ServerLimits;
using testsupport::HttpProbe;

// A handler that holds its request until the test lets it go.
class Gate {
public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void pass() {
        std::unique_lock lock(mutex_);
        ++waiting;
        changed_.wait(lock, [this] { return open_; });
    }
    std::atomic<int> waiting = 0;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// A server of its own on a loopback port, run on a thread until the fixture ends.
class HandlerPoolTest : public ::testing::Test {
protected:
    void start(ServerLimits limits) {
        server = std::make_unique<HttpServer>(limits);
        server->get("/slow", [this](const HttpRequest&) {
            gate.pass();
            return HttpResponse{200, "text/plain", "slow"};
        });
        server->get("/fast", [](const HttpRequest&) { return HttpResponse{200, "text/plain", "fast"}; });
        std::string error;
        ASSERT_TRUE(server->listen("127.0.0.1", 0, error)) << error;
        stopFd = ::eventfd(0, EFD_CLOEXEC);
        runner = std::thread([this] { server->run(stopFd); });
    }
    void TearDown() override {
        gate.open();
        if (runner.joinable()) {
            const std::uint64_t one = 1;
            EXPECT_EQ(::write(stopFd, &one, sizeof one), 8);
            runner.join();
        }
        if (stopFd >= 0) ::close(stopFd);
    }
    bool waitForSlow(int count) {
        for (int i = 0; i < 500 && gate.waiting < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return gate.waiting >= count;
    }

    Gate gate;
    std::unique_ptr<HttpServer> server;
    int stopFd = -1;
    std::thread runner;
};

TEST_F(HandlerPoolTest, AWaitingHandlerHoldsUpNoOtherConnection) {
    ServerLimits limits;
    limits.handlerThreads = 2;
    start(limits);
    HttpProbe slow(server->port()), fast(server->port());
    ASSERT_TRUE(slow.send(HttpProbe::get("/slow")));
    ASSERT_TRUE(waitForSlow(1));
    ASSERT_TRUE(fast.send(HttpProbe::get("/fast")));
    EXPECT_EQ(fast.read(2).body, "fast");
    gate.open();
    EXPECT_EQ(slow.read(2).body, "slow");
}

TEST_F(HandlerPoolTest, PipelinedRequestsAreAnsweredInOrderAndABusyConnectionIsNotIdle) {
    ServerLimits limits;
    limits.handlerThreads = 4;
    limits.idleSeconds = limits.headSeconds = 0.3;
    start(limits);
    HttpProbe probe(server->port());
    ASSERT_TRUE(probe.send(HttpProbe::get("/slow") + HttpProbe::get("/fast")));
    ASSERT_TRUE(waitForSlow(1));
    // Past the idle time while the handler holds the first request: the connection stays.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    gate.open();
    EXPECT_EQ(probe.read(2).body, "slow");
    EXPECT_EQ(probe.read(2).body, "fast");
    // Idle again once answered: closed after the idle time.
    EXPECT_TRUE(probe.closedWithin(2));
}

TEST_F(HandlerPoolTest, AsManyRequestsAsHandlersAreAnsweredAtOnce) {
    ServerLimits limits;
    limits.handlerThreads = 3;
    start(limits);
    HttpProbe a(server->port()), b(server->port()), c(server->port()), d(server->port());
    for (HttpProbe* p : {&a, &b, &c, &d}) ASSERT_TRUE(p->send(HttpProbe::get("/slow")));
    ASSERT_TRUE(waitForSlow(3));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(gate.waiting, 3);  // the fourth waits for a free handler
    gate.open();
    for (HttpProbe* p : {&a, &b, &c, &d}) EXPECT_EQ(p->read(2).body, "slow");
}

}  // namespace
}  // namespace tenfold
