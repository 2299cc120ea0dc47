// Behind a balancer every connection comes from the balancer: the per-address limits count the
// address it forwards, but only when the connection is the balancer's own; anyone else's
// X-Forwarded-For is their word alone and ignored.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/HttpProbe.h"
#include "support/ServicesProcess.h"

namespace tenfold {
namespace {

using nlohmann::json;
using testsupport::HttpProbe;
using testsupport::ServicesProcess;

class TwoSignupsAnHour {
public:
    TwoSignupsAnHour() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tenfold-forwarded-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : std::string();
        for (const char* file : {"online.json", "achievements.json", "quests.json", "service-limits.json"})
            std::filesystem::copy_file(std::string(TENFOLD_SOURCE_DIR "/content/") + file, dir + "/" + file);
        json limits = json::parse(std::ifstream(dir + "/service-limits.json"));
        limits["accountsPerAddressPerHour"] = 2;
        std::ofstream(dir + "/service-limits.json", std::ios::trunc) << limits.dump();
    }
    ~TwoSignupsAnHour() { std::filesystem::remove_all(dir); }
    std::string dir;
};

int signUp(int port, const std::string& name, const std::string& forwardedFor) {
    HttpProbe probe(port);
    const std::string body = json{{"name", name}}.dump();
    probe.send("POST /games/signin HTTP/1.1\r\nContent-Type: application/json\r\nX-Forwarded-For: " +
               forwardedFor + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    return probe.read().status;
}

TEST(ForwardedAddress, TheBalancersForwardedAddressCountsAndNobodyElses) {
    TwoSignupsAnHour content;
    {
        ServicesProcess behind({"--content", content.dir, "--trust-proxy", "127.0.0.1"});
        ASSERT_TRUE(behind.started());
        EXPECT_EQ(signUp(behind.port(), "a1", "10.0.0.1"), 200);
        // A client's own entry before the balancer's changes nothing: the last one counts.
        EXPECT_EQ(signUp(behind.port(), "a2", "10.0.0.9, 10.0.0.1"), 200);
        EXPECT_EQ(signUp(behind.port(), "a3", "10.0.0.1"), 429);
        EXPECT_EQ(signUp(behind.port(), "b1", "10.0.0.2"), 200);
    }
    ServicesProcess open({"--content", content.dir});
    ASSERT_TRUE(open.started());
    EXPECT_EQ(signUp(open.port(), "c1", "10.0.0.3"), 200);
    EXPECT_EQ(signUp(open.port(), "c2", "10.0.0.4"), 200);
    EXPECT_EQ(signUp(open.port(), "c3", "10.0.0.5"), 429);  // all from 127.0.0.1, whatever they say
}

}  // namespace
}  // namespace tenfold
