// Input to the driver that would run for hours or go wrong below it is refused with a clear
// message: waits and taps past their bounds, a NUL byte in a scenario line, raw input echoed in
// errors (quoted, on one line, cut); and the driver can be pointed at other time services.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/LoopbackServer.h"

namespace tenfold {
namespace {

using testsupport::runCli;
using testsupport::ScratchFolder;
using testsupport::writeFile;

testsupport::ChildResult runScenario(const std::string& text, std::vector<std::string> global = {}) {
    ScratchFolder folder("scenario");
    const std::string path = folder.path + "/s.jsonl";
    writeFile(path, text);
    global.push_back("--scene");
    global.push_back("main");
    global.push_back("run");
    global.push_back(path);
    testsupport::ChildOptions quick;
    quick.timeoutSeconds = 60;
    return runCli(global, quick);
}

TEST(CliInput, StepsThatWouldRunForHoursAreRefusedBeforeTheyRun) {
    struct Case {
        std::string line;
        std::string error;
    } cases[] = {
        {"{\"wait\": 2678400, \"fps\": 1000}", "line 1: wait needs seconds from 0 to 604800"},
        {"{\"wait\": 86400, \"fps\": 1000}",
         "line 1: wait of 86400 s at 1000 fps is more than 5184000 frames"},
        {"{\"tap\": 10000000}", "line 1: tap needs a count from 0 to 100000"},
    };
    for (const auto& c : cases) {
        const auto r = runScenario(c.line + "\n");
        EXPECT_EQ(r.exitCode, 2) << c.line;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(r.signal, 0);
    }
}

TEST(CliInput, ANulByteInALineStopsTheRunInsteadOfEndingTheLine) {
    const auto r = runScenario(std::string("{\"state\": true}\0 and more\n", 27));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 1: a NUL byte at column 16"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");  // nothing of the line ran
}

TEST(CliInput, InputEchoedInAnErrorIsQuotedOnOneLineAndCut) {
    const auto newline = runScenario("{\"press\": \"Canvas/Top\\nrm -rf /\"}\n");
    EXPECT_EQ(newline.exitCode, 2);
    EXPECT_NE(newline.err.find("no button at 'Canvas/Top\\nrm -rf /'"), std::string::npos) << newline.err;
    EXPECT_EQ(newline.err.find('\n'), newline.err.size() - 1) << newline.err;

    const auto huge = runScenario("{\"press\": \"" + std::string(200000, 'x') + "\"}\n");
    EXPECT_EQ(huge.exitCode, 2);
    EXPECT_LT(huge.err.size(), 400u) << huge.err.substr(0, 400);
    EXPECT_NE(huge.err.find("...' (200000 bytes)"), std::string::npos) << huge.err.substr(0, 400);

    const auto command = runCli({std::string("bad\x01\xff") + "command"});
    EXPECT_EQ(command.exitCode, 2);
    EXPECT_NE(command.err.find("unknown command 'bad\\x01\\xFFcommand'"), std::string::npos) << command.err;

    const auto profile = runCli({"--profile", "/tmp/" + std::string(5000, 'p'), "state"});
    EXPECT_EQ(profile.exitCode, 2);
    EXPECT_LT(profile.err.size(), 400u) << profile.err.substr(0, 400);
    EXPECT_NE(profile.err.find("...' (5005 bytes)"), std::string::npos) << profile.err.substr(0, 400);
}

TEST(CliInput, TheDriverCanAskOtherTimeServices) {
    std::mutex lock;
    std::vector<std::string> asked;
    testsupport::LoopbackServer server([&](testsupport::LoopbackConnection& c) {
        const std::string request = c.readRequest();
        {
            std::lock_guard<std::mutex> g(lock);
            asked.push_back(request.substr(0, request.find("\r\n")));
        }
        c.send(testsupport::LoopbackServer::reply("2026-05-01-12-00-00"));
    });
    // The driver polls the network once a frame: a minute of frames gives a loaded machine time to
    // send both requests before the run ends.
    const auto r =
        runScenario("{\"wait\": 60}\n", {"--services", "http://127.0.0.1:" + std::to_string(server.port())});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::lock_guard<std::mutex> g(lock);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "GET /time/time.php HTTP/1.1"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "GET /version.php HTTP/1.1"), asked.end());

    // What the scenario would set of a network it does not control is refused; so is a bad URL.
    const auto down = runScenario("{\"network\": \"down\"}\n", {"--services", "http://127.0.0.1:1"});
    EXPECT_EQ(down.exitCode, 2);
    EXPECT_NE(down.err.find("real services"), std::string::npos) << down.err;
    for (const char* bad : {"ftp://x", "http://host/path", "http://127.0.0.1:99999"}) {
        const auto refused = runCli({"--services", bad, "state"});
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_NE(refused.err.find("--services"), std::string::npos) << refused.err;
    }
    EXPECT_NE(runCli({"--services", "http://x", "demo"}).err.find("demo asks no services"),
              std::string::npos);
}

}  // namespace
}  // namespace tenfold
