#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/ServiceSettings.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

const char* kLocal = R"({"timeService": {"scheme": "http", "host": "127.0.0.1", "port": 8765},
    "gameTimeService": {"scheme": "https", "host": "time.example.org"},
    "versionService": {"scheme": "http", "host": "[::1]", "port": 80}})";

TEST(ServiceSettings, TheShippedSettingsPointAtTheLocalServices) {
    const auto load = loadServiceSettings(TENFOLD_SOURCE_DIR "/content/services.json");
    ASSERT_TRUE(load.settings) << load.error;
    EXPECT_EQ(load.settings->timeService.url("/time.php"), "http://127.0.0.1:8765/time.php");
    EXPECT_EQ(load.settings->gameTimeService.url("/time/time.php"), "http://127.0.0.1:8765/time/time.php");
    EXPECT_EQ(load.settings->versionService.url("/version.php"), "http://127.0.0.1:8765/version.php");
}

TEST(ServiceSettings, EntriesGiveBaseUrlsWithTheSchemesOwnPortWhenLeftOut) {
    const auto load = parseServiceSettings(kLocal, "services.json");
    ASSERT_TRUE(load.settings) << load.error;
    EXPECT_EQ(load.settings->timeService.baseUrl(), "http://127.0.0.1:8765");
    EXPECT_EQ(load.settings->gameTimeService.baseUrl(), "https://time.example.org");
    EXPECT_EQ(load.settings->versionService.baseUrl(), "http://[::1]:80");
}

TEST(ServiceSettings, ErrorsNameTheFileTheEntryAndTheField) {
    const std::string ok = R"({"scheme": "http", "host": "h", "port": 1})";
    auto withTime = [&](const std::string& time) {
        return R"({"timeService": )" + time + R"(, "gameTimeService": )" + ok + R"(, "versionService": )" +
               ok + "}";
    };
    struct Case {
        std::string json;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"{", "services.json: not valid JSON"},
        {"[]", "services.json: must be an object of service entries"},
        {R"({"gameTimeService": )" + ok + R"(, "versionService": )" + ok + "}",
         "services.json: timeService: missing entry"},
        {withTime(ok).replace(0, 1, R"({"timeservice": {}, )"), "services.json: timeservice: unknown entry"},
        {withTime("7"), "services.json: timeService: must be an object with scheme, host and port"},
        {withTime(R"({"host": "h"})"),
         "services.json: timeService.scheme: missing, must be \"http\" or \"https\""},
        {withTime(R"({"scheme": "ftp", "host": "h"})"),
         "services.json: timeService.scheme: must be \"http\" or \"https\""},
        {withTime(R"({"scheme": "http"})"),
         "services.json: timeService.host: missing, must be a host name or address"},
        {withTime(R"({"scheme": "http", "host": "h/x?y"})"),
         "services.json: timeService.host: not a host name or address: \"h/x?y\""},
        {withTime(R"({"scheme": "http", "host": ""})"),
         "services.json: timeService.host: not a host name or address: \"\""},
        {withTime(R"({"scheme": "http", "host": "h", "port": 0})"),
         "services.json: timeService.port: must be a whole number from 1 to 65535"},
        {withTime(R"({"scheme": "http", "host": "h", "port": 65536})"),
         "services.json: timeService.port: must be a whole number from 1 to 65535"},
        {withTime(R"({"scheme": "http", "host": "h", "port": "80"})"),
         "services.json: timeService.port: must be a whole number from 1 to 65535"},
        {withTime(R"({"scheme": "http", "host": "h", "path": "/x"})"),
         "services.json: timeService.path: unknown field"},
    };
    for (const auto& c : cases) {
        const auto load = parseServiceSettings(c.json, "services.json");
        EXPECT_FALSE(load.settings) << c.json;
        EXPECT_EQ(load.error, c.error) << c.json;
    }
}

TEST(ServiceSettings, ARuntimeReadsItsContentOnceAndFallsBackToTheLocalServices) {
    Runtime shipped;
    shipped.contentDir = TENFOLD_SOURCE_DIR "/content";
    EXPECT_EQ(serviceSettings(shipped).timeService.baseUrl(), "http://127.0.0.1:8765");
    EXPECT_TRUE(shipped.log().lines().empty());

    Runtime broken;
    broken.contentDir = "/nonexistent";
    EXPECT_EQ(serviceSettings(broken).versionService.baseUrl(), "http://127.0.0.1:8765");
    EXPECT_EQ(broken.log().lines(),
              std::vector<std::string>{
                  "services: /nonexistent/services.json: cannot be read; using the local services"});
    serviceSettings(broken);
    EXPECT_EQ(broken.log().lines().size(), 1u) << "read once per runtime";

    useServiceSettings(broken, ServiceSettings::allOn("127.0.0.2", 9000));
    EXPECT_EQ(serviceSettings(broken).gameTimeService.url("/time/time.php"),
              "http://127.0.0.2:9000/time/time.php");
}

}  // namespace
}  // namespace tenfold
