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
        {"\"name\": \"HpText\"", "\"name\": \"HpCaption\"",
         "main.json: entry 'Canvas/Fight': field 'components.Attack.refs._hpText': no object at "
         "'Canvas/Fight/HpBar/HpText'"},
        {"\"_lvlText\": \"Canvas/Fight/Level\"", "\"_lvlText\": \"Canvas/Fight/LevelBadge\"",
         "main.json: entry 'Canvas/Fight': field 'components.Attack.refs._lvlText': the object at "
         "'Canvas/Fight/LevelBadge' has no Label"},
        {"{\"type\": \"Reseter\", ", "{\"type\": \"Resetter\", ",
         "main.json: entry 'Canvas/Reseter': field 'components.type': no component type of this name"},
        {"\"call\": \"OfflinePanel.Close\"", "\"call\": \"OfflinePanel.Shut\"",
         "main.json: entry 'Canvas/OfflinePanel/Close': field 'button.onClick.call': OfflinePanel has no "
         "action "
         "\"Shut\""},
        {"\"offlinePanel\": \"Canvas/OfflinePanel\"", "\"offlinePanel\": \"Canvas/OfflinePanel/Box\"",
         "main.json: entry 'Game': field 'persistent.Save.refs.offlinePanel': the object at "
         "'Canvas/OfflinePanel/Box' has no OfflinePanel"},
    };
    for (const auto& c : cases) {
        SetUp();
        replace("scenes/main.json", c.from, c.to);
        const std::string error = openError();
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

// The loader and the tutorial are built later, in a frame; their layouts stop the start all the same.
TEST_F(GameSessionTest, ABrokenStartSceneStopsTheStart) {
    for (const char* layout : {"scenes/tutorial.json", "scenes/loader.json"}) {
        SetUp();
        replace(layout, "\"name\": \"Canvas\",", "\"name\": \"Canvas\", \"sparkle\": 1,");
        const std::string error = openError();
        EXPECT_NE(error.find("field 'sparkle': unknown field"), std::string::npos)
            << layout << " got: " << error;
    }
}

// The service hosts are content like any other: a broken or missing file stops the start.
TEST_F(GameSessionTest, ABrokenOrMissingServicesFileStopsTheStart) {
    replace("services.json", "\"port\": 8765 },", "\"port\": \"8765\" },");
    std::string error = openError();
    EXPECT_NE(error.find("services.json: entry 'timeService': field 'port': expected a whole number"),
              std::string::npos)
        << "got: " << error;

    SetUp();
    std::filesystem::remove(dir / "services.json");
    error = openError();
    EXPECT_NE(error.find("services.json: cannot be read"), std::string::npos) << "got: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
}

// Two games on one profile would each save over the other's progress: the second is refused until
// the first has ended, and the first goes on through its restarts.
TEST(GameSessionProfile, OneRunningGameAtATime) {
    std::string folder = ::testing::TempDir() + "tenfold-lock-XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    SessionOptions o;
    o.contentDir = TENFOLD_SOURCE_DIR "/content";
    o.profileDir = folder;
    std::string error;
    auto first = GameSession::open(o, error);
    ASSERT_TRUE(first) << error;

    std::string refused;
    EXPECT_FALSE(GameSession::open(o, refused));
    EXPECT_NE(refused.find("is in use by another running game"), std::string::npos) << refused;
    ASSERT_TRUE(first->restart(error)) << error;
    EXPECT_FALSE(GameSession::open(o, refused));

    first.reset();
    auto second = GameSession::open(o, error);
    EXPECT_TRUE(second) << error;
    second.reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tenfold::testing
