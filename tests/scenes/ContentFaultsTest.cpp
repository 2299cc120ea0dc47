// Broken content never crashes the start and is never taken silently: a folder where a file
// belongs, layouts nested without end, hero damage that is not a positive number, duplicate ids.
// Each stops the start with the file, the entry and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scenes/GameSession.h"
#include "support/ContentCopy.h"

namespace tenfold::testing {
namespace {

namespace fs = std::filesystem;

// Plants one fault at a time in the content folder at dir, tries to open a game on it and looks
// for the expected words in the message that comes back. The helpers only edit files; the content
// is read when openError opens a session, so each fault must be in place before that call. Tests
// that try several faults call SetUp again between them, because a leftover fault could be the one
// reported, and a second replacement would search for text that is already gone.
class ContentFaultsTest : public testsupport::ContentCopy {
public:
    // An empty result means the game opened, so a search in it finds nothing and the expectation
    // fails. The session ends on return, and every call reads the folder anew.
    std::string openError() {
        SessionOptions o;
        o.contentDir = dir.string();
        std::string error;
        auto session = GameSession::open(o, error);
        return session ? std::string() : error;
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next open. It creates no folders: the parent of the file must exist.
    void write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
    // Puts the file first in the main scene's include list, with its path taken from scenes/. It
    // works once per copy, since afterwards the list no longer begins with the heroes panel.
    void includePanel(const std::string& file) {
        replace("scenes/main.json", "\"include\": [\"panels/heroes.json\"",
                "\"include\": [\"" + file + "\", \"panels/heroes.json\"");
    }
};

TEST_F(ContentFaultsTest, AFolderWhereAFileBelongsIsNamed) {
    includePanel("panels/extra.json");
    fs::create_directories(dir / "scenes/panels/extra.json");
    EXPECT_NE(openError().find("panels/extra.json: is a folder, not a file"), std::string::npos)
        << openError();

    SetUp();
    // The file has to go first: create_directories cannot make a folder where a regular file of
    // that name stands.
    fs::remove(dir / "roster.json");
    fs::create_directories(dir / "roster.json");
    EXPECT_NE(openError().find("roster.json: is a folder, not a file"), std::string::npos) << openError();

    SetUp();
    // No other file is edited to mention this one; lying in the localization folder is enough for
    // it to be reported.
    fs::create_directories(dir / "localization/more.xml");
    EXPECT_NE(openError().find("more.xml: is a folder, not a file"), std::string::npos) << openError();
}

TEST_F(ContentFaultsTest, NestingHasADepthLimitInAFileAndAcrossIncludes) {
    // Twenty thousand levels in one file.
    std::string deep;
    // Each round opens an object and a list, two levels. With the outer pair written below, 31
    // rounds make 64 levels and the next object is the 65th, so the limit is passed long before
    // the end.
    for (int i = 0; i < 20000; ++i) deep += "{\"name\": \"n\", \"children\": [";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    write("scenes/panels/deep.json", "{\"children\": [" + deep + "]}");
    includePanel("panels/deep.json");
    EXPECT_NE(openError().find("panels/deep.json: objects and lists nest deeper than 64 levels"),
              std::string::npos)
        << openError();

    // Files that each include the next, one object deep each: fine for a while, refused past 40.
    SetUp();
    // Every link is a small file of its own, far from the limit of 64 within one file, so only a
    // depth carried across includes can refuse the chain. Sixty links are well past 40.
    for (int i = 0; i < 60; ++i)
        write("scenes/panels/chain" + std::to_string(i) + ".json",
              "{\"children\": [{\"name\": \"Link\", \"active\": false, \"include\": \"panels/chain" +
                  std::to_string(i + 1) + ".json\"}]}");
    // Ends the chain with a real file, so that a missing include cannot be the fault that is
    // reported.
    write("scenes/panels/chain60.json", "{\"children\": []}");
    includePanel("panels/chain0.json");
    EXPECT_NE(openError().find("field 'include': objects nest deeper than 40 levels"), std::string::npos)
        << openError();
}

TEST_F(ContentFaultsTest, HeroDamageAndPriceArePositiveDecimalWholeNumbers) {
    // Several of these would pass a lenient number reader: "12 " stops after the 12, "1.5" after
    // the 1, and "0x1F" is 31 when the base is detected.
    for (const char* bad : {"three", "-300", "", "0", "1.5", "12 ", "0x1F"}) {
        // The last round overwrote the damage of "3" that the replacement searches for, so each
        // value needs a fresh copy.
        SetUp();
        replace("roster.json", "\"damage\": \"3\"", std::string("\"damage\": \"") + bad + "\"");
        const std::string error = openError();
        EXPECT_NE(
            error.find(
                "roster.json: entry '#1 Simon': field 'damage': expected a positive decimal whole number"),
            std::string::npos)
            << bad << ": " << error;
    }
    SetUp();
    replace("roster.json", "\"price\": \"50\"", "\"price\": \"fifty\"");
    EXPECT_NE(openError().find("entry '#1 Simon': field 'price'"), std::string::npos) << openError();
}

TEST_F(ContentFaultsTest, DuplicateArtifactIdsAreRefused) {
    // Gives a second artifact the id 0. The message must point at an entry beginning '#1 although
    // its id now reads 0, so that number does not come from the edited field.
    replace("artifacts.json", "\"id\": 1,", "\"id\": 0,");
    const std::string error = openError();
    EXPECT_NE(error.find("artifacts.json: entry '#1"), std::string::npos) << error;
    EXPECT_NE(error.find("field 'id': used by another artifact"), std::string::npos) << error;
}

TEST_F(ContentFaultsTest, ValuesNoGameCanRunOnStopTheStartByName) {
    // 1 << 20 is 1048576, the byte count the last case expects to read in the message.
    const std::string longName(1 << 20, 'A');
    const struct {
        const char* file;
        std::string from, to;
        const char* named;
    } cases[] = {
        {"roster.json", "\"slot\": 1,", "\"slot\": 1, \"speed\": 3,",
         "roster.json: entry '#1 Simon': field 'speed': unknown field"},
        {"artifacts.json", "\"index\": 3,", "\"index\": 99,",
         "artifacts.json: entry '#3 Bane of Bosses': field 'index'"},
        {"settings.json", "\"multiplier\": 73244475", "\"multiplier\": 0",
         "field 'multiplier': must not be 0"},
        {"keys.json", "\"target\": \"Canvas/Skills/Skill0\"", "\"target\": \"Canvas/Skills/Nothing\"",
         "keys.json: entry 'key '1'': field 'target': names no object"},
        {"roster.json", "\"name\": \"Arin the Brave\"", "\"name\": \"" + longName + "\"",
         "field 'name': is 1048576 bytes long"},
    };
    // The length check matters most for the megabyte name: a message that quoted the value instead
    // of its size would go far past 400 characters. A failure prints 300 characters at most for
    // the same reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        SetUp();
        replace(c.file, c.from, c.to);
        const std::string error = openError();
        EXPECT_NE(error.find(c.named), std::string::npos) << error.substr(0, 300);
        EXPECT_LT(error.size(), 400u) << "the message stays one readable line";
    }
}

TEST_F(ContentFaultsTest, ALayoutPlaceFarOffTheScreenIsASlip) {
    // 1e300 is valid JSON and a finite double, so reading the number succeeds and only the range
    // check on the field can refuse it.
    replace("scenes/main.json", "\"rect\": [70, 86, 400, 32]", "\"rect\": [70, 86, 1e300, 32]");
    EXPECT_NE(openError().find(
                  "entry 'Canvas/Fight/HpBar': field 'rect': expected 4 numbers from -100000 to 100000"),
              std::string::npos)
        << openError();
}

}  // namespace
}  // namespace tenfold::testing
