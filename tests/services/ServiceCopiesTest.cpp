// Several copies of the service on one PostgreSQL database, as behind a balancer: any call on any
// copy; a copy killed while calls are in flight and the database restarted under load, the clients
// trying again with the same request key. No answer is wrong, every acknowledged save is there, and
// none is applied twice (each save names the version it replaces, so a double would skip one).
// Two devices saving to one slot meet the slot's conflict strategy.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/HttpProbe.h"
#include "support/PgServer.h"
#include "support/ServicesProcess.h"

namespace tenfold {
namespace {

using nlohmann::json;
using testsupport::HttpProbe;
using testsupport::PgServer;
using testsupport::ServicesProcess;

struct CopyAnswer {
    int status = 0;  // 0: no answer (the copy is gone)
    json body;
};

CopyAnswer callCopy(int port, const std::string& route, const json& body, const std::string& token = "",
                    const std::string& key = "") {
    HttpProbe probe(port);
    if (!probe.connected()) return {};
    const std::string text = body.dump();
    std::string request = "POST /games/" + route + " HTTP/1.1\r\nContent-Type: application/json\r\n";
    if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
    if (!key.empty()) request += "Idempotency-Key: " + key + "\r\n";
    request += "Content-Length: " + std::to_string(text.size()) + "\r\n\r\n" + text;
    probe.send(request);
    const auto r = probe.read(10);
    return {r.status, json::parse(r.body, nullptr, false)};
}

// The shipped content with room for the many calls of a load.
class RoomyContent {
public:
    RoomyContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-copies-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : std::string();
        for (const char* file : {"online.json", "achievements.json", "quests.json"})
            std::filesystem::copy_file(std::string(TENFOLD_SOURCE_DIR "/content/") + file, dir + "/" + file);
        std::ofstream(dir + "/service-limits.json") << json{
            {"accountsPerAddressPerHour", 1000},
            {"sessionsPerAccount", 5},
            {"sessionIdleSeconds", 86400},
            {"slotsPerAccount", 8},
            {"scoreRiseBase", 500},
            {"scoreRisePerMinute", 2},
            {"reportsPerMinute", 60000}}.dump();
    }
    ~RoomyContent() { std::filesystem::remove_all(dir); }
    std::string dir;
};

class ServiceCopiesTest : public ::testing::Test {
public:
    void SetUp() override {
        auto& server = PgServer::shared();
        ASSERT_TRUE(server.running()) << server.error();
        conninfo = server.conninfo(server.freshDatabase());
    }
    std::unique_ptr<ServicesProcess> copy() {
        auto made = std::make_unique<ServicesProcess>(std::vector<std::string>{
            "--store", "postgres:" + conninfo, "--pool", "4", "--content", content.dir});
        EXPECT_TRUE(made->started()) << "a service copy on " << conninfo << " did not start";
        return made;
    }
    std::string token(int port, const std::string& name) {
        const CopyAnswer a = callCopy(port, "signin", {{"name", name}});
        EXPECT_EQ(a.status, 200) << a.body.dump();
        return a.status == 200 ? a.body["token"].get<std::string>() : std::string();
    }

protected:
    RoomyContent content;
    std::string conninfo;
};

TEST_F(ServiceCopiesTest, AnyCallGoesToAnyCopy) {
    auto a = copy(), b = copy(), c = copy();
    ASSERT_TRUE(a->started() && b->started() && c->started());
    const std::string ann = token(a->port(), "ann");
    EXPECT_EQ(callCopy(b->port(), "slots/open", {{"name", "cloud"}}, ann).status, 200);
    const CopyAnswer saved =
        callCopy(c->port(), "slots/commit",
                 {{"name", "cloud"}, {"description", "d"}, {"data", "aGk="}, {"version", 0}}, ann);
    EXPECT_EQ(saved.status, 200) << saved.body.dump();
    EXPECT_EQ(callCopy(a->port(), "slots/read", {{"name", "cloud"}}, ann).body["data"], "aGk=");
    EXPECT_EQ(
        callCopy(b->port(), "scores/report", {{"leaderboard", "best-level"}, {"score", 12}, {"tag", ""}}, ann)
            .status,
        200);
    const CopyAnswer board =
        callCopy(c->port(), "scores/list", {{"leaderboard", "best-level"}, {"rows", 10}}, ann);
    ASSERT_EQ(board.status, 200);
    EXPECT_EQ(board.body["scores"][0]["player"], "ann");
    EXPECT_EQ(board.body["scores"][0]["rank"], 1);
}

// Each player saves over and over, each save naming the version its last answer gave, with a key of
// its own; a call that gets no answer, or a failure, is tried again with the same key, on whichever
// copy is up, until it is answered. Afterwards each slot holds the last acknowledged save, at the
// version that counts every save exactly once.
struct SaveLoad {
    explicit SaveLoad(std::vector<int> ports, int players) : ports_(std::move(ports)), players_(players) {}

    void run(ServiceCopiesTest& test, const std::function<void()>& during) {
        for (int p = 0; p < players_; ++p) {
            tokens.push_back(test.token(ports_.back(), "saver" + std::to_string(p)));
            EXPECT_EQ(callCopy(ports_.back(), "slots/open", {{"name", "cloud"}}, tokens.back()).status, 200);
        }
        acknowledged.assign(static_cast<std::size_t>(players_), 0);
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (int p = 0; p < players_; ++p)
            threads.emplace_back([&, p] {
                std::int64_t version = 0;
                for (int i = 0; !stop || i < 5; ++i) {
                    const std::string key = "s" + std::to_string(p) + "-" + std::to_string(i);
                    const json body{{"name", "cloud"},
                                    {"description", key},
                                    {"data", "ZGF0YQ=="},
                                    {"version", version},
                                    {"conflictStrategy", "UseUnmerged"}};
                    CopyAnswer a;
                    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                    for (int attempt = 0; std::chrono::steady_clock::now() < giveUp; ++attempt) {
                        a = callCopy(ports_[static_cast<std::size_t>(attempt % ports_.size())],
                                     "slots/commit", body, tokens[static_cast<std::size_t>(p)], key);
                        if (a.status == 200 || (a.status >= 400 && a.status < 500)) break;
                        ++retries;
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                    // The only right answer: this save, as the version after the last.
                    if (a.status != 200 || a.body["version"] != version + 1 || a.body["kept"] != "this" ||
                        a.body["description"] != key) {
                        ++wrong;
                        ADD_FAILURE() << "save " << key << " answered " << a.status << " " << a.body.dump();
                        return;
                    }
                    version = a.body["version"].get<std::int64_t>();
                    acknowledged[static_cast<std::size_t>(p)] = version;
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        during();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
        for (auto& t : threads) t.join();
    }

    void expectEverySaveOnce(int port) {
        for (int p = 0; p < players_; ++p) {
            const CopyAnswer opened =
                callCopy(port, "slots/open", {{"name", "cloud"}}, tokens[static_cast<std::size_t>(p)]);
            EXPECT_EQ(opened.body["version"], acknowledged[static_cast<std::size_t>(p)]) << "player " << p;
            EXPECT_EQ(opened.body["description"],
                      "s" + std::to_string(p) + "-" +
                          std::to_string(acknowledged[static_cast<std::size_t>(p)] - 1));
        }
    }

    std::vector<int> ports_;
    int players_;
    std::vector<std::string> tokens;
    std::vector<std::int64_t> acknowledged;
    std::atomic<int> wrong{0}, retries{0};
};

TEST_F(ServiceCopiesTest, ACopyKilledMidRequestLosesNoSaveAndAppliesNoneTwice) {
    auto a = copy(), b = copy();
    ASSERT_TRUE(a->started() && b->started());
    SaveLoad load({a->port(), b->port()}, 6);
    load.run(*this, [&] { a->kill(); });
    EXPECT_EQ(load.wrong, 0);
    load.expectEverySaveOnce(b->port());
    std::printf("saves tried again after the copy died: %d\n", load.retries.load());
}

TEST_F(ServiceCopiesTest, ADatabaseRestartUnderLoadLosesNoAcknowledgedSave) {
    auto a = copy(), b = copy();
    ASSERT_TRUE(a->started() && b->started());
    SaveLoad load({a->port(), b->port()}, 4);
    bool back = false;
    load.run(*this, [&] { back = PgServer::shared().restart(); });
    ASSERT_TRUE(back) << "PostgreSQL did not come back: " << PgServer::shared().error();
    EXPECT_EQ(load.wrong, 0);
    load.expectEverySaveOnce(a->port());
    EXPECT_GT(load.retries.load(), 0) << "no call met the restart";
}

// Two devices on one slot: the one saving over a version that has moved on meets the strategy.
TEST_F(ServiceCopiesTest, ASaveOverAnotherDevicesCopyMeetsTheConflictStrategy) {
    auto a = copy();
    ASSERT_TRUE(a->started());
    const std::string ann = token(a->port(), "ann");
    ASSERT_EQ(callCopy(a->port(), "slots/open", {{"name", "cloud"}}, ann).body["version"], 0);
    const auto save = [&](const std::string& device, std::int64_t version, std::int64_t played,
                          const std::string& strategy) {
        return callCopy(a->port(), "slots/commit",
                        {{"name", "cloud"},
                         {"description", device},
                         {"data", ""},
                         {"version", version},
                         {"played", played},
                         {"conflictStrategy", strategy}},
                        ann);
    };
    EXPECT_EQ(save("desktop", 0, 1000, "UseLongestPlaytime").body["version"], 1);
    // The web page opened version 0 too, with less play: the desktop's copy stays, and it is told so.
    CopyAnswer web = save("web", 0, 500, "UseLongestPlaytime");
    EXPECT_EQ(web.body["kept"], "other");
    EXPECT_EQ(web.body["description"], "desktop");
    EXPECT_EQ(web.body["version"], 1);
    web = save("web", 0, 2000, "UseLongestPlaytime");  // more play: the web page's copy wins
    EXPECT_EQ(web.body["kept"], "this");
    EXPECT_EQ(web.body["version"], 2);
    EXPECT_EQ(save("phone", 1, 9000, "UseOriginal").body["kept"], "other");
    EXPECT_EQ(save("phone", 1, 1, "UseMostRecentlySaved").body["version"], 3);
    EXPECT_EQ(save("desktop", 1, 1, "UseUnmerged").status, 409);
    EXPECT_EQ(save("desktop", 1, 1, "UseEverything").status, 400);
    EXPECT_EQ(callCopy(a->port(), "slots/open", {{"name", "cloud"}}, ann).body["description"], "phone");
}

// A retried increment with the same key counts once, on any copy.
TEST_F(ServiceCopiesTest, ARetriedIncrementCountsOnce) {
    auto a = copy(), b = copy();
    ASSERT_TRUE(a->started() && b->started());
    const std::string ann = token(a->port(), "ann");
    const json body{{"id", "achievement0"}, {"steps", 2}};
    EXPECT_EQ(callCopy(a->port(), "achievements/increment", body, ann, "inc-1").body["steps"], 2);
    EXPECT_EQ(callCopy(b->port(), "achievements/increment", body, ann, "inc-1").body["steps"], 2);
    EXPECT_EQ(callCopy(b->port(), "achievements/increment", body, ann, "inc-2").body["steps"], 4);
    EXPECT_EQ(callCopy(a->port(), "achievements/increment", body, ann, "bad key!").status, 400);
}

}  // namespace
}  // namespace tenfold
