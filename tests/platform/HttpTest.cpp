/*
 * Checks the curl-based HTTP client and the local services program over real loopback connections.
 * Requests go through a Runtime and advance as its frames run, so a test runs frames until the
 * request is done and then reads the response. The services tests start the program as a process
 * of its own and look at its replies and exit codes. The client tests use a loopback server whose
 * handler misbehaves in a chosen way, and expect a completed request with an error.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/CurlHttpClient.h"
#include "platform/Runtime.h"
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

// Short limits so that stalls end quickly.
HttpLimits testLimits() {
    // 64 * 1024 is the 65536 bytes that the expected error texts below quote.
    return HttpLimits{0.5, 0.5, 64 * 1024};
}

struct CurlRuntime {
    explicit CurlRuntime(HttpLimits limits = testLimits()) : rt(options(limits)) {}
    // Static because it runs in the constructor's initializer, before rt exists. The runtime takes
    // ownership of the client.
    static RuntimeOptions options(HttpLimits limits) {
        RuntimeOptions o;
        o.http = std::make_unique<CurlHttpClient>(limits);
        return o;
    }
    // The cast holds because options() installs a CurlHttpClient in every runtime built here.
    CurlHttpClient& client() { return static_cast<CurlHttpClient&>(rt.http()); }
    // Issues the GET and runs frames until it completes (bounded by the wall clock).
    std::optional<HttpResponse> fetch(const std::string& url) {
        // The handle must stay alive while the frames run, since letting go of it cancels the
        // transfer.
        auto request = rt.http().get(url);
        // No value means that the request never finished in the time allowed; a request that
        // finished with a failure comes back as a response whose ok is false.
        if (!runFramesUntil(rt, [&] { return request->done(); })) return std::nullopt;
        return request->response();
    }
    Runtime rt;
};

TEST(TenfoldServices, AnswersTheTimeAndVersionPathsAndNothingElse) {
    ServicesProcess services({"--time", "2024-05-01-23-59-58", "--version-number", "7"});
    ASSERT_TRUE(services.started()) << services.listeningLine();
    EXPECT_EQ(services.listeningLine(), "listening on http://127.0.0.1:" + std::to_string(services.port()));

    {
        CurlRuntime net;  // ends before the stop, so no kept-alive connection holds the service up
        const DateTime served = DateTime::fromCivilOrZero(2024, 5, 1, 23, 59, 58);
        for (const char* path : {"/time.php", "/time/time.php"}) {
            auto r = net.fetch(services.url(path));
            ASSERT_TRUE(r && r->ok) << path << ": " << (r ? r->error : "no reply");
            EXPECT_EQ(r->status, 200);
            auto moment = DateTime::parseServiceText(r->body);
            ASSERT_TRUE(moment) << r->body;
            // The fixed moment moves on with the wall clock from the start of the service.
            EXPECT_GE(*moment, served);
            // The ten seconds leave room for a slow machine between the start of the service and
            // this reply.
            EXPECT_LE(*moment, served + TimeSpan::seconds(10));
        }
        auto version = net.fetch(services.url("/version.php"));
        ASSERT_TRUE(version && version->ok);
        EXPECT_EQ(version->body, "7");

        auto missing = net.fetch(services.url("/nothing.php"));
        ASSERT_TRUE(missing);
        // A reply did arrive, so the status is kept, but an HTTP error counts as a failure and its
        // body is not passed on.
        EXPECT_FALSE(missing->ok);
        EXPECT_EQ(missing->status, 404);
        EXPECT_EQ(missing->error, "HTTP 404");
        EXPECT_TRUE(missing->body.empty());
    }

    // This is a wait status, whose exit code means something only after a normal exit, so
    // WIFEXITED has to be asserted first.
    const int status = services.stop();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TenfoldServices, ServesTheLocalClockByDefault) {
    ServicesProcess services;
    ASSERT_TRUE(services.started());
    CurlRuntime net;
    const DateTime before = SystemDeviceClock().now();
    auto r = net.fetch(services.url("/time.php"));
    ASSERT_TRUE(r && r->ok);
    auto moment = DateTime::parseServiceText(r->body);
    ASSERT_TRUE(moment) << r->body;
    // The service text has whole seconds only, so a reply can read up to a second earlier than the
    // moment taken before the request; the slack covers that.
    EXPECT_GE(*moment, before - TimeSpan::seconds(2));
    EXPECT_LE(*moment, SystemDeviceClock().now() + TimeSpan::seconds(2));
}

TEST(TenfoldServices, CommandLineIsCheckedBeforeListening) {
    struct Case {
        std::string args;
        int exitCode;
    };
    // Code 2 stands for a refused command line. 70000 is above the highest port, 65535; 2147483648
    // is one more than a 32-bit int holds; 12abc has trailing letters; and 30 February does not
    // exist.
    const std::vector<Case> cases = {
        {"--help", 0},
        {"--bogus", 2},
        {"--port", 2},
        {"--port 70000", 2},
        {"--version-number 2147483648", 2},
        {"--version-number 12abc", 2},
        {"--time 2024-05-01T23:59:58", 2},
        {"--time 2024-02-30-00-00-00", 2},
    };
    for (const auto& c : cases) {
        const std::string command = ServicesProcess::binaryPath() + " " + c.args + " >/dev/null 2>&1";
        // std::system returns only when the program has exited, so a wrong value that was accepted
        // would leave this call waiting on a listening service.
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.args;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.args;
    }
}

struct Misbehaviour {
    const char* name;
    LoopbackServer::Handler handler;  // empty: no server, the url alone misbehaves
    // Only a part of the message is compared, so its exact wording may vary: "onnect" matches both
    // "Connect" and "connect".
    std::string errorFragment;
};

TEST(CurlHttpClient, EveryMisbehavingServerEndsInAnErrorWithoutBlockingFrames) {
    // 8 << 20 is 8388608 bytes, 128 times the cap. With no length announced, the client can notice
    // the excess only by counting what arrives.
    const std::vector<Misbehaviour> cases = {
        {"body of several megabytes, length unannounced", misbehaviour::hugeBody(8 << 20, false),
         "reply body exceeds the limit of 65536 bytes"},
        {"body of several megabytes, length announced", misbehaviour::hugeBody(8 << 20, true),
         "reply body exceeds the limit of 65536 bytes"},
        {"stalls before replying", misbehaviour::stallsBeforeReplying(), "timed out"},
        {"stalls in the middle of the body", misbehaviour::stallsMidBody(), "timed out"},
        {"closes before replying", misbehaviour::closesBeforeReplying(), "Empty reply"},
        {"closes in the middle of the body", misbehaviour::closesMidBody(), "11 bytes remaining"},
        {"answers 500", misbehaviour::replies("oops", "500 Internal Server Error"), "HTTP 500"},
        {"redirects to a file", misbehaviour::redirectsTo("file:///etc/passwd"), "file"},
        {"refuses the connection", {}, "onnect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the runtime, so the server outlives the client that talks to it. It
        // stays empty for the refused connection, where the url keeps a closed port.
        std::optional<LoopbackServer> server;
        std::string url = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/time.php";
        if (c.handler) url = server.emplace(c.handler).url("/time.php");
        CurlRuntime net;
        auto r = net.fetch(url);
        ASSERT_TRUE(r) << "the request did not complete";
        EXPECT_FALSE(r->ok);
        EXPECT_TRUE(r->body.empty());
        EXPECT_NE(r->error.find(c.errorFragment), std::string::npos) << r->error;
        // A failed transfer has to leave the pending list as well.
        EXPECT_EQ(net.client().pendingCount(), 0u);
    }
}

TEST(CurlHttpClient, StalledReplyLetsFramesRunUntilTheTotalTimeOut) {
    LoopbackServer server(misbehaviour::stallsBeforeReplying());
    CurlRuntime net;
    auto request = net.rt.http().get(server.url("/time.php"));
    ASSERT_TRUE(runFramesUntil(net.rt, [&] { return request->done(); }));
    // Half a second of stall at about a millisecond per frame: the transfer never held a frame up.
    EXPECT_GT(net.rt.clock().frameCount(), 10u);
}

TEST(CurlHttpClient, BodyCapAdmitsExactlyTheLimit) {
    const std::size_t cap = 64 * 1024;
    // 65536 bytes must pass and 65537 must fail, which pins the comparison at the limit itself.
    for (const std::size_t size : {cap, cap + 1}) {
        LoopbackServer server(misbehaviour::hugeBody(size, false));
        CurlRuntime net;
        auto r = net.fetch(server.url("/"));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ok, size == cap) << size << ": " << r->error;
        if (r->ok) {
            EXPECT_EQ(r->body.size(), cap);
        }
    }
}

TEST(CurlHttpClient, OnlyHttpAndHttpsAreFetched) {
    CurlRuntime net;
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        // A refused scheme still gives a request that completes with an error, so callers handle
        // it like any other failure.
        auto r = net.fetch(url);
        ASSERT_TRUE(r) << url;
        EXPECT_FALSE(r->ok) << url;
        EXPECT_TRUE(r->body.empty()) << url;
        EXPECT_FALSE(r->error.empty()) << url;
    }
}

TEST(CurlHttpClient, DroppedRequestsAreCancelledAndPendingOnesEndWithTheClient) {
    LoopbackServer server(misbehaviour::stallsBeforeReplying());
    // The time limits are far longer than the test, so a timeout cannot be what ends either
    // request. The server is declared first and thus still stands when the client is destroyed.
    CurlRuntime net(HttpLimits{5, 30, 1024});
    auto kept = net.rt.http().get(server.url("/kept"));
    // The returned handle dies at the end of this statement, which cancels its transfer; after the
    // next frame only the kept one is pending.
    net.rt.http().get(server.url("/dropped"));  // nobody holds this one
    net.rt.frame(1.0 / 60);
    EXPECT_EQ(net.client().pendingCount(), 1u);
    EXPECT_FALSE(kept->done());
    // The runtime, and with it the client, ends here with a transfer still open.
}

}  // namespace
}  // namespace tenfold
