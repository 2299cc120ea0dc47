// The service as an attacker meets it: bodies and heads past their limits are refused before
// they are held, slow senders are cut off without holding anyone else up, connections holding every
// place of an address cannot keep out a prompt request, a kept-alive connection answers at once, and
// SIGTERM stops it within a second whatever its clients are doing, from the start on.
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

TEST(ServiceLimits, ConnectionsThatHoldEveryPlaceOfAnAddressCannotKeepOutAPromptRequest) {
    ServicesProcess services;  // five seconds for a head, as the game's clients meet it
    ASSERT_TRUE(services.started());
    // Every place of 127.0.0.1, the address every local client shares, held by a slow sender.
    std::vector<std::unique_ptr<HttpProbe>> slow;
    for (int i = 0; i < 32; ++i) {
        slow.push_back(std::make_unique<HttpProbe>(services.port()));
        slow.back()->send("GET /time.php HTTP/1.1\r\nX-Slow: ");
    }
    // The game's requests, each on a connection of its own, are all served.
    int served = 0;
    for (int i = 0; i < 10; ++i) {
        HttpProbe game(services.port());
        game.send(HttpProbe::get(i % 2 ? "/version.php" : "/time.php"));
        served += game.read(2).status == 200;
    }
    EXPECT_EQ(served, 10);
    // Room was made by closing slow senders, which had waited longer than anyone.
    int closed = 0;
    for (auto& s : slow) closed += s->closedWithin(0.05);
    EXPECT_GE(closed, 1);
    // A kept-alive connection that has just been answered is not the one to go.
    HttpProbe kept(services.port());
    kept.send(HttpProbe::get("/version.php"));
    ASSERT_EQ(kept.read().status, 200);
    for (int i = 0; i < 31; ++i) HttpProbe(services.port()).send(HttpProbe::get("/version.php"));
    kept.send(HttpProbe::get("/version.php"));
    EXPECT_EQ(kept.read(2).status, 200);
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

#if defined(__x86_64__)
// Starts the service stopped at the first instruction of its own program (its ELF entry, which the
// loader reaches after every library has been set up), sends SIGTERM there and lets it run on. The
// exit status as waitpid gives it, or -1 when the service could not be held there.
int stopAtTheEntry(const std::string& data) {
    const std::string binary = ServicesProcess::binaryPath();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execl(binary.c_str(), binary.c_str(), "--port", "0", "--data", data.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    const auto fail = [&] {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    };
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return fail();  // at the exec
    std::ifstream auxv("/proc/" + std::to_string(pid) + "/auxv", std::ios::binary);
    std::uint64_t pair[2] = {0, 0}, entry = 0;
    while (auxv.read(reinterpret_cast<char*>(pair), sizeof pair) && pair[0] != AT_NULL)
        if (pair[0] == AT_ENTRY) entry = pair[1];
    if (entry == 0) return fail();
    errno = 0;
    const long original = ::ptrace(PTRACE_PEEKTEXT, pid, entry, nullptr);
    if (errno != 0) return fail();
    const long trap = static_cast<long>((static_cast<unsigned long>(original) & ~0xffUL) | 0xccUL);
    if (::ptrace(PTRACE_POKETEXT, pid, entry, trap) != 0) return fail();
    if (::ptrace(PTRACE_CONT, pid, nullptr, nullptr) != 0) return fail();
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status) || WSTOPSIG(status) != SIGTRAP)
        return fail();
    user_regs_struct regs{};
    ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
    if (regs.rip != entry + 1) return fail();
    regs.rip = entry;
    ::ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
    ::ptrace(PTRACE_POKETEXT, pid, entry, original);
    ::kill(pid, SIGTERM);  // pending while it is held; it meets the program as it goes on
    ::ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return fail();
}

// A stop that comes as the program's own code begins, before its libraries' and its own start-up
// code, ends the service through its own exit, never by the signal. (What comes before, the
// kernel's exec and the loader's linking, no program can guard.)
TEST(ServiceLimits, AStopAtTheFirstInstructionOfTheProgramEndsItByItsOwnExit) {
    const std::string data =
        (std::filesystem::temp_directory_path() / ("tenfold-services-early-" + std::to_string(::getpid())))
            .string();
    const int status = stopAtTheEntry(data);
    std::filesystem::remove_all(data);
    ASSERT_NE(status, -1) << "the service could not be held at its entry";
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

}  // namespace
}  // namespace tenfold
