/*
 * Checks how the addresses of three web services are read from JSON text, turned into URLs and
 * kept per runtime. Parsing is tried on the shipped file, on a small valid text and on a table of
 * broken ones, where a ContentError must say which entry and field is at fault. The last test
 * needs no JSON: it reads the settings a bare Runtime answers with, then replaces them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ContentError.h"
#include "persistence/ServiceSettings.h"
#include "platform/Runtime.h"

namespace tenfold {
namespace {

const char* kLocal = R"({"timeService": {"scheme": "http", "host": "127.0.0.1", "port": 8765},
    "gameTimeService": {"scheme": "https", "host": "time.example.org"},
    "versionService": {"scheme": "http", "host": "[::1]", "port": 80}})";

TEST(ServiceSettings, TheShippedSettingsPointAtTheLocalServices) {
    const auto s = readServiceSettings(TENFOLD_SOURCE_DIR "/content/services.json");
    EXPECT_EQ(s.timeService.url("/time.php"), "http://127.0.0.1:8765/time.php");
    EXPECT_EQ(s.gameTimeService.url("/time/time.php"), "http://127.0.0.1:8765/time/time.php");
    EXPECT_EQ(s.versionService.url("/version.php"), "http://127.0.0.1:8765/version.php");
}

TEST(ServiceSettings, EntriesGiveBaseUrlsWithTheSchemesOwnPortWhenLeftOut) {
    const auto s = parseServiceSettings(kLocal, "services.json");
    // A port that is given stays in the URL, even 80 for http; one left out adds nothing, and an
    // IPv6 host keeps its brackets.
    EXPECT_EQ(s.timeService.baseUrl(), "http://127.0.0.1:8765");
    EXPECT_EQ(s.gameTimeService.baseUrl(), "https://time.example.org");
    EXPECT_EQ(s.versionService.baseUrl(), "http://[::1]:80");
}

TEST(ServiceSettings, ErrorsNameTheFileTheEntryAndTheField) {
    const std::string ok = R"({"scheme": "http", "host": "h", "port": 1})";
    // Only the timeService entry varies and the other two stay valid, so the expected error can
    // come from nowhere else. withTime("7") gives {"timeService": 7, ...}.
    auto withTime = [&](const std::string& time) {
        return R"({"timeService": )" + time + R"(, "gameTimeService": )" + ok + R"(, "versionService": )" +
               ok + "}";
    };
    struct Case {
        std::string json;
        std::string error;
    };
    const std::string port = "services.json: entry 'timeService': field 'port': ";
    // The replace(0, 1, ...) case swaps the opening brace for one followed by a lower-case
    // "timeservice", so the correct entry is still there and only the extra name is wrong. Ports 0
    // and 65536 lie just outside the range.
    const std::vector<Case> cases = {
        {"{", "services.json: not valid JSON"},
        {"[]", "services.json: expected a JSON object"},
        {R"({"gameTimeService": )" + ok + R"(, "versionService": )" + ok + "}",
         "services.json: entry 'timeService': field '(entry)': expected an object"},
        {withTime(ok).replace(0, 1, R"({"timeservice": {}, )"),
         "services.json: entry '(file)': field 'timeservice': unknown field"},
        {withTime("7"), "services.json: entry 'timeService': field '(entry)': expected an object"},
        {withTime(R"({"host": "h"})"),
         "services.json: entry 'timeService': field 'scheme': expected one of \"http\", \"https\""},
        {withTime(R"({"scheme": "ftp", "host": "h"})"),
         "services.json: entry 'timeService': field 'scheme': expected one of \"http\", \"https\""},
        {withTime(R"({"scheme": "http"})"),
         "services.json: entry 'timeService': field 'host': expected a text"},
        {withTime(R"({"scheme": "http", "host": "h/x?y"})"),
         "services.json: entry 'timeService': field 'host': not a host name or address: \"h/x?y\""},
        {withTime(R"({"scheme": "http", "host": ""})"),
         "services.json: entry 'timeService': field 'host': not a host name or address: \"\""},
        {withTime(R"({"scheme": "http", "host": "h", "port": 0})"),
         port + "expected a whole number from 1 to 65535"},
        {withTime(R"({"scheme": "http", "host": "h", "port": 65536})"),
         port + "expected a whole number from 1 to 65535"},
        {withTime(R"({"scheme": "http", "host": "h", "port": "80"})"), port + "expected a whole number"},
        {withTime(R"({"scheme": "http", "host": "h", "path": "/x"})"),
         "services.json: entry 'timeService': field 'path': unknown field"},
    };
    for (const auto& c : cases) {
        std::string error;
        try {
            parseServiceSettings(c.json, "services.json");
        } catch (const ContentError& e) {
            error = e.what();
        }
        // Only the start is compared, so a message may go on after the expected text. If nothing
        // was thrown, error is still empty and the case fails.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.json;
    }
}

TEST(ServiceSettings, ARuntimeWithoutContentUsesTheLocalServicesUntilOthersAreInstalled) {
    Runtime rt;
    EXPECT_EQ(serviceSettings(rt).versionService.baseUrl(), "http://127.0.0.1:8765");
    useServiceSettings(rt, ServiceSettings::allOn("127.0.0.2", 9000));
    EXPECT_EQ(serviceSettings(rt).gameTimeService.url("/time/time.php"),
              "http://127.0.0.2:9000/time/time.php");
}

}  // namespace
}  // namespace tenfold
