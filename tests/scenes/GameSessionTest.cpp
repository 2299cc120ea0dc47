// Opening a game: a broken content set or layout stops the start with a message naming the file,
// the entry and the field, and nothing of the half-built game is left running.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenes/GameSession.h"
#include "support/ContentCopy.h"

namespace tenfold::testing {
namespace {

class GameSessionTest : public testsupport::ContentCopy {
public:
    std::string openError() {
        SessionOptions o;
        o.contentDir = dir.string();
        std::string error;
        auto session = GameSession::open(o, error);
        return session ? std::string() : error;
    }
};

TEST_F(GameSessionTest, TheShippedContentOpens) {
    EXPECT_EQ(openError(), "");
}

TEST_F(GameSessionTest, ABrokenLayoutOrAMissingObjectStopsTheStart) {
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"\"name\": \"HpBar\",", "\"name\": \"HpBar\", \"sparkle\": 1,",
         "main.json: entry 'Canvas/Fight/HpBar': field 'sparkle': unknown field"},
        {"\"name\": \"TapArea\"", "\"name\": \"TapZone\"",
         "main.json: entry 'Canvas/Fight/TapArea': field '(object)'"},
    };
    for (const auto& c : cases) {
        SetUp();
        replace("scenes/main.json", c.from, c.to);
        const std::string error = openError();
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

}  // namespace
}  // namespace tenfold::testing
