// Opening a game: a broken content set or layout stops the start with a message naming the file,
// the entry and the field, and nothing of the half-built game is left running.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenes/GameSession.h"

namespace tenfold::testing {
namespace {

class GameSessionTest : public ::testing::Test {
public:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tenfold-session-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::copy(TENFOLD_SOURCE_DIR "/content", dir, std::filesystem::copy_options::recursive);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void replace(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(dir / file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(dir / file) << text;
    }
    std::string openError() {
        SessionOptions o;
        o.contentDir = dir.string();
        std::string error;
        auto session = GameSession::open(o, error);
        return session ? std::string() : error;
    }
    std::filesystem::path dir;
};

TEST_F(GameSessionTest, TheShippedContentOpens) { EXPECT_EQ(openError(), ""); }

TEST_F(GameSessionTest, ABrokenLayoutOrAMissingObjectStopsTheStart) {
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"\"name\": \"HpBar\",", "\"name\": \"HpBar\", \"sparkle\": 1,",
         "main.json: entry 'Canvas/Fight/HpBar': field 'sparkle': unknown field"},
        {"\"name\": \"TapArea\"", "\"name\": \"TapZone\"", "main.json: entry 'Canvas/Fight/TapArea': field '(object)'"},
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
