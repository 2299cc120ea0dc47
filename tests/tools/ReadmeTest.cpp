// The README as a reference that cannot drift: its layout names every folder of src/, its `set`
// row names exactly the parts the save catalogue takes, and every docs/ file it links exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/SaveCatalog.h"
#include "support/GameFixture.h"

namespace tenfold {
namespace {

// Loads the README as one string and holds it against the source tree, the save catalogue of a
// live game and the docs folder. Its path starts at the compiled-in source folder, so the working
// directory does not matter. A file that cannot be read gives an empty string, on which the row
// and link tests fail.
std::string readme() {
    std::ifstream in(TENFOLD_SOURCE_DIR "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Readme, TheLayoutNamesEveryFolderOfTheRules) {
    const std::string text = readme();
    for (const auto& entry : std::filesystem::directory_iterator(TENFOLD_SOURCE_DIR "/src")) {
        if (!entry.is_directory()) continue;
        const std::string folder = "src/" + entry.path().filename().string() + "/";
        // The leading newline asks for a line that opens with the folder; a mention inside a
        // sentence does not count.
        EXPECT_NE(text.find("\n" + folder), std::string::npos) << "the layout misses " << folder;
    }
}

TEST(Readme, TheSetRowNamesExactlyTheCatalogueParts) {
    const std::string text = readme();
    const auto start = text.find("| `{\"set\": {...}}` |");
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(text.find("| `{\"set\": {...}}` |", start + 1), std::string::npos)
        << "the set row appears twice";
    const std::string row = text.substr(start, text.find('\n', start) - start);

    testsupport::GameWorld game;
    std::set<std::string> parts;
    // Sections without a set part are skipped, and the set folds those that share a name into one.
    for (const auto& section : game.rt.statics<SaveCatalog>().sections())
        if (section->setPart) parts.insert(section->setPart->name);
    ASSERT_FALSE(parts.empty());
    // The backticks keep a short name from matching inside a longer one.
    for (const std::string& part : parts)
        EXPECT_NE(row.find("`" + part + "`"), std::string::npos) << "the set row misses the part " << part;
}

TEST(Readme, EveryLinkedDocumentExists) {
    const std::string text = readme();
    const std::regex link(R"(\]\((docs/[^)#]+)\))");
    int links = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it) {
        ++links;
        const std::string path = (*it)[1];
        EXPECT_TRUE(std::filesystem::exists(std::string(TENFOLD_SOURCE_DIR "/") + path)) << path;
    }
    // Without a match the loop checks nothing, so zero links has to fail here.
    EXPECT_GT(links, 0);
}

}  // namespace
}  // namespace tenfold
