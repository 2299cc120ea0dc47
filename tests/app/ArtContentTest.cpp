// The client's own content: every art recipe file it needs is there, and recipe numbers stay in
// bounds a painter can draw in time; a fault stops the client with the file, the entry and the
// field. Its window size stays within what SDL takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/BuildKind.h"
#include "support/ChildProcess.h"
#include "support/ContentCopy.h"

namespace tenfold::testing {
namespace {

namespace fs = std::filesystem;
using testsupport::runChild;

// Works on the fixture's copy of the content in dir, so a test can delete or edit files without
// touching the real ones.
class ArtContentTest : public testsupport::ContentCopy {
public:
    testsupport::ChildResult startClient(const std::vector<std::string>& extra = {}) {
        // The screenshot is written into the same copy. Extra arguments go last, after the fixed
        // ones.
        std::vector<std::string> argv{TENFOLD_BINARY_DIR "/app/tenfold", "--content", dir.string(),
                                      "--screenshot", (dir / "shot.png").string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        testsupport::childrenTakeFullLeakStacks();
        return runChild(argv);
    }
};

TEST_F(ArtContentTest, EveryRecipeFileTheArtNeedsMustBeThere) {
    for (const char* file : {"backgrounds.json", "effects.json", "enemies.json", "frames.json", "icons.json",
                             "portraits.json", "ui.json"}) {
        // Makes a fresh copy each round, so the file removed in the round before is back and only
        // the current one is missing.
        SetUp();
        fs::remove(dir / "art" / file);
        const auto r = startClient();
        // Content faults end the client with exit code 3; a bad command line, as in the window
        // size test below, gives 2.
        EXPECT_EQ(r.exitCode, 3) << file << ": " << r.err;
        EXPECT_NE(r.err.find(std::string("art/") + file + ": cannot be read"), std::string::npos) << r.err;
    }
}

TEST_F(ArtContentTest, AnIconNamingNoArtStopsTheStart) {
    // The new name keeps the usual form but matches no art, so the fault lies in the reference and
    // not in the JSON syntax.
    replace("artifacts.json", "\"icon\": \"artifact/1\"", "\"icon\": \"artifact/none\"");
    const auto r = startClient();
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("artifacts.json: entry '#1 Gauntlet of Might': field 'icon': names no art"),
              std::string::npos)
        << r.err;
}

TEST_F(ArtContentTest, RecipeNumbersStayWhereAPainterCanDrawThem) {
    // Each case breaks one number: 1e300 is valid JSON yet far beyond an int, 64e9 hides inside a
    // pair, a billion trees would take too long to draw, and a width of 0 leaves nothing to draw.
    // The from texts must match the content files as written, so editing those numbers there means
    // editing them here.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* error;
    } cases[] = {
        {"art/enemies.json", "\"width\": 17,", "\"width\": 1e300,",
         "field 'width': expected a number from -10000 to 10000"},
        {"art/enemies.json", "\"a\": [64, 126]", "\"a\": [64e9, 126]",
         "field 'a': expected 2 numbers from -10000 to 10000"},
        {"art/backgrounds.json", "\"treeCount\": 22", "\"treeCount\": 1000000000",
         "field 'treeCount': expected a whole number from 0 to 200"},
        {"art/enemies.json", "\"size\": [200, 220]", "\"size\": [0, 220]",
         "field 'size': expected a width and a height"},
    };
    for (const auto& c : cases) {
        SetUp();
        replace(c.file, c.from, c.to);
        const auto r = startClient();
        EXPECT_EQ(r.exitCode, 3) << c.to << ": " << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        // The file is checked apart from the message, because the same field name can occur in
        // more than one recipe file.
        EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
    }
}

TEST_F(ArtContentTest, AWindowLargerThanSdlTakesIsRefusedWithTheBounds) {
    // The height is too large, then the width, then the height is zero, then the width is missing.
    // All four get the same message. The content stays unchanged, so no fresh copy is needed
    // between rounds.
    for (const char* size : {"540x6000", "9000x960", "540x0", "x960"}) {
        const auto r = startClient({"--size", size});
        EXPECT_EQ(r.exitCode, 2) << size;
        EXPECT_NE(r.err.find("--size needs WxH from 16x16 to 4096x4096"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace tenfold::testing
